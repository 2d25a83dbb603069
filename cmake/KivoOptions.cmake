# Build-time values compiled into the application. The KIVO_* defines are empty in this
# repository's default build; a deployment sets them on the cmake command line (-DKIVO_API_BASE_URL=...).

# Optional fixed instance slot (1 or more); empty lets the application pick a free slot at start.
set(KIVO_INSTANCE_NUMBER "" CACHE STRING "Fixed instance slot number; empty picks a free slot")

# Runtime configuration defines: each one, when set, overrides the configuration file. With
# KIVO_API_BASE_URL set the file is not read at all.
set(KIVO_API_BASE_URL "" CACHE STRING "API base address; when set the configuration file is not read")
set(KIVO_STRIPE_PUBLISHABLE_KEY "" CACHE STRING "Card-payment publishable key")
set(KIVO_GOOGLE_IOS_CLIENT_ID "" CACHE STRING "Google OAuth client id of the mobile sign-in flow")
set(KIVO_GOOGLE_WEB_CLIENT_ID "" CACHE STRING "Google OAuth client id of the web (server) client")
set(KIVO_META_APP_ID "" CACHE STRING "App-events app id")
set(KIVO_META_CLIENT_TOKEN "" CACHE STRING "App-events client token")
set(KIVO_META_DISPLAY_NAME "" CACHE STRING "App-events display name")
set(KIVO_META_INSTALL_REFERRER_KEY "" CACHE STRING "App-events install-referrer decryption key")

# Deployment settings behind the fallback configurations used when the configuration file is
# missing or malformed. The default API endpoint and website must not be empty.
set(KIVO_DEFAULT_API_BASE_URL "https://api.brevantkivo.com/api" CACHE STRING
    "Production API address used when neither a define nor the configuration file names one")
set(KIVO_DEFAULT_WEBSITE_URL "https://brevantkivo.com/" CACHE STRING
    "Public website used by the update check when the configuration file names none")
set(KIVO_APP_RATING_URL "https://brevantkivo.com/download/windows" CACHE STRING
    "Download page of the Windows installer, opened by the rewards page's rating task; empty: cannot open")
set(KIVO_FALLBACK_STRIPE_PUBLISHABLE_KEY "" CACHE STRING "Built-in test-mode publishable key (full fallback)")
set(KIVO_FALLBACK_GOOGLE_IOS_CLIENT_ID "" CACHE STRING "Built-in Google mobile client id (full fallback)")
set(KIVO_FALLBACK_GOOGLE_WEB_CLIENT_ID "" CACHE STRING "Built-in Google web client id (full fallback)")
set(KIVO_FALLBACK_META_APP_ID "" CACHE STRING "Built-in app-events app id (full fallback)")
set(KIVO_FALLBACK_META_CLIENT_TOKEN "" CACHE STRING "Built-in app-events client token (full fallback)")
set(KIVO_FALLBACK_META_INSTALL_REFERRER_KEY "" CACHE STRING
    "Built-in app-events install-referrer key (full fallback)")

string(STRIP "${KIVO_DEFAULT_API_BASE_URL}" _kivo_default_api)
string(STRIP "${KIVO_DEFAULT_WEBSITE_URL}" _kivo_default_website)
if(_kivo_default_api STREQUAL "" OR _kivo_default_website STREQUAL "")
  message(FATAL_ERROR "KIVO_DEFAULT_API_BASE_URL and KIVO_DEFAULT_WEBSITE_URL must not be empty")
endif()

# The values are compiled in as C string literals: escape what would end or break the literal.
foreach(_kivo_var KIVO_API_BASE_URL KIVO_STRIPE_PUBLISHABLE_KEY KIVO_GOOGLE_IOS_CLIENT_ID
        KIVO_GOOGLE_WEB_CLIENT_ID KIVO_META_APP_ID KIVO_META_CLIENT_TOKEN KIVO_META_DISPLAY_NAME
        KIVO_META_INSTALL_REFERRER_KEY KIVO_DEFAULT_API_BASE_URL KIVO_DEFAULT_WEBSITE_URL
        KIVO_FALLBACK_STRIPE_PUBLISHABLE_KEY KIVO_FALLBACK_GOOGLE_IOS_CLIENT_ID
        KIVO_FALLBACK_GOOGLE_WEB_CLIENT_ID KIVO_FALLBACK_META_APP_ID KIVO_FALLBACK_META_CLIENT_TOKEN
        KIVO_FALLBACK_META_INSTALL_REFERRER_KEY KIVO_APP_RATING_URL)
  string(REPLACE "\\" "\\\\" _kivo_escaped "${${_kivo_var}}")
  string(REPLACE "\"" "\\\"" _kivo_escaped "${_kivo_escaped}")
  set(${_kivo_var}_LITERAL "${_kivo_escaped}")
endforeach()
