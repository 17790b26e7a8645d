// Inflates the built-in files stored gzipped, with the browser's own DecompressionStream, once the
// program is instantiated and before main runs, which then reads them as it reads the others. Each
// is inflated straight into the room the program makes for it, as large as its gzip trailer says.
Module['preRun'] = [function inflateBuiltInFiles() {
  addRunDependency('inflateBuiltInFiles');
  var inflating = [];
  for (var index = 0; index < _builtInFileCount(); ++index) {
    var size = _builtInFileGzippedSize(index);
    if (size > 0) {
      inflating.push(inflate(index, HEAPU8.slice(_builtInFileGzipped(index),
                                                 _builtInFileGzipped(index) + size)));
    }
  }
  Promise.all(inflating).then(function() {
    removeRunDependency('inflateBuiltInFiles');
  }, function(error) {
    abort('a file built into the program could not be inflated: ' + error);
  });

  function inflate(index, gzipped) {
    var inflater = new DecompressionStream('gzip');
    var writer = inflater.writable.getWriter();
    // Bytes that do not inflate are reported by the reading, as the writing fails alike.
    writer.write(gzipped).catch(function() {});
    writer.close().catch(function() {});
    var reader = inflater.readable.getReader();
    var trailer = gzipped.length - 4;
    var length = (gzipped[trailer] | gzipped[trailer + 1] << 8 | gzipped[trailer + 2] << 16 |
                  gzipped[trailer + 3] << 24) >>> 0;
    // Making room may grow the memory, which replaces HEAPU8.
    var room = _builtInFileInflated(index, length);
    var done = 0;
    function next(chunk) {
      if (chunk.done) {
        if (done !== length) {
          throw new Error('file ' + index + ' inflated to ' + done + ' bytes, not ' + length);
        }
        return;
      }
      if (done + chunk.value.length > length) {
        throw new Error('file ' + index + ' inflates to more than ' + length + ' bytes');
      }
      HEAPU8.set(chunk.value, room + done);
      done += chunk.value.length;
      return reader.read().then(next);
    }
    return reader.read().then(next);
  }
}].concat(Module['preRun'] || []);
