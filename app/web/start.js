// Starts the program in the page, and where it cannot start, says why in one line in place of the
// line that says it is loading. The program's own file is fetched at once, as the page preloads it.
(function () {
  'use strict';
  var PROGRAM = 'channel-histograms.wasm';
  var GLUE = 'channel-histograms.js';
  var status = document.getElementById('status');

  function fail(message) {
    if (document.querySelector('body > [role=alert]')) {
      return;
    }
    var line = document.createElement('p');
    line.setAttribute('role', 'alert');
    line.textContent = message;
    status.remove();
    document.body.append(line);
  }

  if (location.protocol === 'file:') {
    fail('This page was opened as a file, from which browsers run no WebAssembly: serve its' +
         ' folder from a web server, for example with "python3 -m http.server 8000 --bind' +
         ' 127.0.0.1" run in it, and open http://127.0.0.1:8000/.');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    fail('This browser runs no WebAssembly, which the program is: turn it on, or open the page in' +
         ' a current Firefox, Chromium or Safari.');
    return;
  }
  if (typeof DecompressionStream !== 'function') {
    fail('This browser is too old for the program: open the page in a current Firefox, Chromium' +
         ' or Safari.');
    return;
  }

  // The program compiles while it arrives, before the script that runs it has.
  var compiled = fetch(PROGRAM).then(function (response) {
    if (!response.ok) {
      throw new Error(response.status + ' ' + response.statusText);
    }
    // A server that does not say the file is WebAssembly leaves it to be compiled whole.
    if (response.headers.get('Content-Type') === 'application/wasm') {
      return WebAssembly.compileStreaming(response);
    }
    return response.arrayBuffer().then(WebAssembly.compile);
  });
  // Should the script that runs it not load, that is what the page says.
  compiled.catch(function () {});

  function notLoaded(name, why) {
    fail('The program could not start: ' + name + ' could not be loaded (' + why + '). Reload' +
         ' the page; should this line stay, the server is missing the file.');
  }

  function instantiate(imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        return [instance, module];
      });
    }).then(function (instantiated) {
      // The program runs from here on: what it throws ends it, and the page says so.
      try {
        receive(instantiated[0], instantiated[1]);
      } catch (error) {
        stopped(error);
      }
    }, function (error) {
      notLoaded(PROGRAM, error.message);
    });
    return {};
  }

  function stopped(what) {
    fail('The program stopped: ' + what);
  }

  window.Module = {
    instantiateWasm: instantiate,
    // Main has built the form, or shown why it could not.
    postRun: [function () { status.remove(); }],
    onAbort: stopped,
  };
  var glue = document.createElement('script');
  glue.src = GLUE;
  glue.onerror = function () { notLoaded(GLUE, 'it could not be fetched'); };
  document.body.append(glue);
}());
