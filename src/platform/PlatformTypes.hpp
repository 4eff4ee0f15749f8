// The platform's own component types (the widgets, the layout components, the animator) for
// the type registry: the program registers them once before any scene is built, as tests and
// benchmarks that build widgets do.
#pragma once

namespace holdout::platform {

// Adds the platform's component types to TypeRegistry::global(); safe to call repeatedly.
void registerPlatformTypes();

} // namespace holdout::platform
