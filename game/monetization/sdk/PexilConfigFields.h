#pragma once
// The SDK configuration's plain keys in their order, as one list that the record, the asset and the content
// reader all expand, so that no key can be missed in one of them. S(name) is a text, B(name) a switch.
#define PEXIL_CONFIG_FIELDS(S, B)            \
    S(consent_settingsId)                    \
    B(consent_isGeoRuleset)                  \
    S(installTracker_appToken)               \
    S(installTracker_firstLaunchEventToken)  \
    S(attribution_devKey)                    \
    S(attribution_iosAppId)                  \
    S(mediation2_appKeyAndroid)              \
    S(mediation2_appKeyIos)                  \
    B(mediation2_enableAdNetwork)            \
    S(mediation2_adNetworkAppIdAndroid)      \
    S(mediation2_adNetworkAppIdIos)          \
    S(eventAnalytics_servicesConfigJson)     \
    S(eventAnalytics_servicesConfigPlist)    \
    S(designAnalytics_androidSecretKey)      \
    S(designAnalytics_androidGameKey)        \
    S(designAnalytics_iosSecretKey)          \
    S(designAnalytics_iosGameKey)            \
    S(mediation_adUnitIosRewarded)           \
    S(mediation_adUnitIosInterstitial)       \
    S(mediation_adUnitIosBanner)             \
    S(mediation_adUnitAndroidRewarded)       \
    S(mediation_adUnitAndroidInterstitial)   \
    S(mediation_adUnitAndroidBanner)         \
    S(mediation_sdkKey)                      \
    B(mediation_enableAdNetwork)             \
    S(mediation_adNetworkAppIdAndroid)       \
    S(mediation_adNetworkAppIdIos)           \
    S(social_appName)                        \
    S(social_clientToken)                    \
    S(social_appId)
