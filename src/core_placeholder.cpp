// The core library is never empty, even before its first folder has code.
