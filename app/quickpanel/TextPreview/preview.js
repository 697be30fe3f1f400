// The preview page's logic: renders one payload at a time into <main>, sanitising every piece
// of entry HTML, highlighting code, and holding remote images back until the user asks for
// them. Each settled render is reported to the host over the web channel.
(function () {
  "use strict";
  var host = null;
  var pendingReports = [];
  var renderCount = 0;
  var labels = {};

  function report(method, args) {
    if (host) {
      host[method].apply(host, args);
    } else {
      pendingReports.push([method, args]);
    }
  }

  if (window.QWebChannel && window.qt && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      host = channel.objects.previewHost;
      pendingReports.splice(0).forEach(function (entry) { host[entry[0]].apply(host, entry[1]); });
    });
  }

  var hasSanitizer = typeof window.DOMPurify === "object" || typeof window.DOMPurify === "function";
  var remoteUrl = /^\s*(https?:)?\/\//i;

  function escapeText(text) {
    var div = document.createElement("div");
    div.textContent = text;
    return div.innerHTML;
  }

  // Entry HTML is inserted only through the sanitiser; without it nothing of it is shown.
  function sanitized(html) {
    if (!hasSanitizer) {
      return null;
    }
    return DOMPurify.sanitize(html, { RETURN_DOM_FRAGMENT: true, FORBID_TAGS: ["style", "form", "input", "button"],
      FORBID_ATTR: ["srcset", "ping", "background", "poster"] });
  }

  // Remote pictures would be fetched the moment the document shows: a tracking beacon in a
  // copied mail. Each becomes a placeholder that loads it on a click.
  function holdRemoteImages(root) {
    root.querySelectorAll("[style]").forEach(function (element) {
      if (/url\s*\(/i.test(element.getAttribute("style"))) {
        element.removeAttribute("style");
      }
    });
    root.querySelectorAll("img").forEach(function (image) {
      var source = image.getAttribute("src") || "";
      if (/^data:image\//i.test(source)) {
        return;
      }
      image.removeAttribute("srcset");
      if (!remoteUrl.test(source) || !/^https?:/i.test(source.trim())) {
        image.remove();
        return;
      }
      var holder = document.createElement("span");
      holder.className = "qa-image";
      var button = document.createElement("button");
      button.type = "button";
      button.textContent = labels.loadImage || "Load image";
      button.title = source;
      holder.appendChild(button);
      button.addEventListener("click", function () { loadImage(holder, source.trim(), image.getAttribute("alt")); });
      image.replaceWith(holder);
    });
  }

  function loadImage(holder, source, alt) {
    holder.textContent = labels.loadingImage || "Loading image...";
    var image = new Image();
    image.referrerPolicy = "no-referrer";
    if (alt) {
      image.alt = alt;
    }
    image.onload = function () { holder.replaceWith(image); };
    image.onerror = function () {
      holder.textContent = (labels.imageFailed || "Image could not be loaded") + " ";
      var retry = document.createElement("button");
      retry.type = "button";
      retry.textContent = labels.retry || "Retry";
      retry.addEventListener("click", function () { loadImage(holder, source, alt); });
      holder.appendChild(retry);
    };
    // Requested only once the host has answered that it allows this one address: the
    // channel's message and the request travel separately, and the request may come first.
    report("releaseImage", [source, function () { image.src = source; }]);
  }

  // Guessing among all of the highlighter's grammars costs seconds the first time (each one is
  // compiled) and tens of milliseconds every later time; the languages people copy are enough.
  var guessedLanguages = ["bash", "c", "clojure", "cmake", "cpp", "csharp", "css", "dart", "diff", "dockerfile",
    "elixir", "erlang", "fsharp", "go", "gradle", "groovy", "haskell", "ini", "java", "javascript",
    "json", "julia", "kotlin", "less", "lua", "makefile", "markdown", "matlab", "nginx", "objectivec", "ocaml",
    "perl", "php", "powershell", "properties", "protobuf", "python", "r", "ruby", "rust", "scala", "scss",
    "shell", "sql", "swift", "tex", "typescript", "vbnet", "vim", "x86asm", "xml", "yaml"]
    .filter(function (name) { return !!(window.hljs && hljs.getLanguage(name)); });
  // The guess reads the start of the text up to a line end; the whole text is then highlighted
  // once with the guessed grammar.
  var guessSample = 2000;

  function guessSampleOf(code) {
    if (code.length <= guessSample) {
      return code;
    }
    var end = code.lastIndexOf("\n", guessSample);
    return code.slice(0, end > 0 ? end : guessSample);
  }

  function highlighted(code, language) {
    if (!window.hljs) {
      return escapeText(code);
    }
    try {
      if (language && language !== "auto" && hljs.getLanguage(language)) {
        return hljs.highlight(language, code, true).value;
      }
      var sample = guessSampleOf(code);
      var guess = hljs.highlightAuto(sample, guessedLanguages);
      if (!guess.language) {
        return escapeText(code);
      }
      return sample === code ? guess.value : hljs.highlight(guess.language, code, true).value;
    } catch (error) {
      return escapeText(code);
    }
  }

  // Compiles the guessed grammars while the page has nothing to do, one per idle turn, so that
  // the first guess does not pay for them.
  function compileGrammarsWhenIdle() {
    var queue = guessedLanguages.slice();
    var later = window.requestIdleCallback || function (work) { return setTimeout(work, 50); };
    function next() {
      var name = queue.shift();
      if (!name) {
        return;
      }
      try {
        hljs.highlight(name, "", true);
      } catch (error) {
        // A grammar that does not compile is left for the render to skip.
      }
      later(next);
    }
    later(next);
  }

  function renderInto(main, payload) {
    var mode = payload.mode;
    main.className = (payload.wrap ? "wrap " : "nowrap ") + mode;
    if (mode === "markdown" && window.marked && hasSanitizer) {
      var html = marked.parse(payload.text, { gfm: true, breaks: false, headerIds: false, mangle: false,
        highlight: function (code, language) { return highlighted(code, language || "auto"); } });
      var fragment = sanitized(html);
      holdRemoteImages(fragment);
      main.replaceChildren(fragment);
      return;
    }
    if (mode === "rich" && payload.html && hasSanitizer) {
      var rich = sanitized(payload.html);
      holdRemoteImages(rich);
      main.replaceChildren(rich);
      return;
    }
    if (mode === "code") {
      var pre = document.createElement("pre");
      var code = document.createElement("code");
      code.className = "hljs";
      var fragmentCode = sanitized(highlighted(payload.text, payload.language));
      if (fragmentCode) {
        code.replaceChildren(fragmentCode);
      } else {
        code.textContent = payload.text;
      }
      pre.appendChild(code);
      main.replaceChildren(pre);
      return;
    }
    main.className = "wrap plain";
    main.textContent = payload.text;
  }

  window.renderPreview = function (payload) {
    var sequence = ++renderCount;
    labels = payload.labels || {};
    document.documentElement.classList.toggle("dark", !!payload.dark);
    document.documentElement.style.fontSize = (payload.size || 14) + "px";
    return new Promise(function (resolve) {
      // A later payload replaces this one before it is drawn.
      setTimeout(function () {
        if (sequence === renderCount) {
          renderInto(document.querySelector("main"), payload);
          window.scrollTo(0, 0);
        }
        resolve();
      }, 0);
    });
  };

  // Called by the host: renders, then reports the settled render with the host's token.
  window.quillarborRender = function (payload, token) {
    Promise.resolve()
      .then(function () { return window.renderPreview(payload); })
      .catch(function () {})
      .then(function () { report("renderSettled", [token]); });
  };

  if (window.hljs) {
    compileGrammarsWhenIdle();
  }

  document.addEventListener("click", function (event) {
    var link = event.target.closest && event.target.closest("a[href]");
    if (link && link.getAttribute("href").charAt(0) === "#") {
      event.preventDefault();
    }
  });
})();
