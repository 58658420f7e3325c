// The test-support library is compiled once; its precompiled header is the
// one every test program reuses.
