#include "kivo/engine/engine.h"

#include <QWidget>

namespace kivo::engine {

ViewController::ViewController(int width, int height, const EngineProject& project) : m_view(new QWidget) {
  m_view->resize(width, height);
  m_engine = Engine::start(project, m_view, &m_error);
  if (!m_engine) delete m_view.data();
}

QWidget* ViewController::view() const { return m_engine ? m_view.data() : nullptr; }

ViewController::~ViewController() {
  m_engine.reset();  // deletes the application's content while its library is loaded
  delete m_view.data();
}

}  // namespace kivo::engine
