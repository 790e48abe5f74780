// The browser's files are copied to IndexedDB after each store commit and each
// unpacked story (engine::keepWrites), not at each fsync: emscripten's own fsync
// would start a copy of the whole folder for every file written.
mergeInto(LibraryManager.library, {
  fd_sync__sig: "ii",
  fd_sync: function (fd) {
    return 0;
  },
});
