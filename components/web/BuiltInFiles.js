// Inflates the built-in files stored gzipped, with the browser's own DecompressionStream, once the
// program is instantiated and before main runs, which then reads them as it reads the others.
Module['preRun'] = [function inflateBuiltInFiles() {
  addRunDependency('inflateBuiltInFiles');
  var inflating = [];
  for (var index = 0; index < _builtInFileCount(); ++index) {
    var size = _builtInFileGzippedSize(index);
    if (size > 0) {
      var start = _builtInFileGzipped(index);
      var stream = new Blob([HEAPU8.subarray(start, start + size)]).stream()
          .pipeThrough(new DecompressionStream('gzip'));
      inflating.push(new Response(stream).arrayBuffer().then(keep.bind(null, index)));
    }
  }
  Promise.all(inflating).then(function() {
    removeRunDependency('inflateBuiltInFiles');
  }, function(error) {
    abort('a file built into the program could not be inflated: ' + error);
  });

  function keep(index, bytes) {
    // Making room may grow the memory, which replaces HEAPU8.
    var room = _builtInFileInflated(index, bytes.byteLength);
    HEAPU8.set(new Uint8Array(bytes), room);
  }
}].concat(Module['preRun'] || []);
