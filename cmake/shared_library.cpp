// The shared libraries take all their code from the edition static libraries; CMake needs
// one source of their own.
