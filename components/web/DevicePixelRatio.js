// Tells a form, through devicePixelRatioChanged, each time the browser's device pixel ratio
// changes: a media query on the ratio the page has matches no longer.
mergeInto(LibraryManager.library, {
  $devicePixelRatioWatches: {},

  watchDevicePixelRatio__deps: ['$devicePixelRatioWatches'],
  watchDevicePixelRatio: function(form) {
    function watch() {
      var query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
      function changed() {
        _devicePixelRatioChanged(form);
        watch();
      }
      query.addEventListener('change', changed, {once: true});
      devicePixelRatioWatches[form] = function() {
        query.removeEventListener('change', changed);
      };
    }
    watch();
  },

  stopWatchingDevicePixelRatio__deps: ['$devicePixelRatioWatches'],
  stopWatchingDevicePixelRatio: function(form) {
    devicePixelRatioWatches[form]();
    delete devicePixelRatioWatches[form];
  },
});
