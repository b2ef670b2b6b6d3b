/*
 * Names the stages of signing in; AuthState starts at initializing, which LoginScreen shows as a
 * restore.
 */
#pragma once

namespace dovrel {

enum class AuthStatus { initializing, authenticated, unauthenticated };

}  // namespace dovrel
