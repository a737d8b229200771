// The source that builds the test programs' precompiled header
// (precompiled.h); it has no code of its own.
