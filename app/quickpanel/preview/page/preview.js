// The preview page's logic: renders one payload at a time into <main>, sanitising every piece
// of entry HTML, highlighting code, and holding remote images back until the user asks for
// them. Each settled render is reported to the host over the web channel with the entry it
// shows. A text the page cannot render (too deeply nested for the Markdown parser, or any
// exception) is shown as plain text under a one-line note, never left to what was there.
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

  // Entry HTML is inserted only through the sanitiser; without it nothing of it is shown.
  function sanitized(html) {
    if (!hasSanitizer) {
      return null;
    }
    return DOMPurify.sanitize(html, { RETURN_DOM_FRAGMENT: true, FORBID_TAGS: ["style", "form", "input", "button"],
      FORBID_ATTR: ["srcset", "ping", "background", "poster"] });
  }

  // The highlighter's own markup: spans with a class around its escaped copy of the text. Parsed
  // in an inert template and checked to be nothing else, it is inserted as it is; the general
  // sanitiser takes longer than the highlighting itself on a long source. Anything else in it
  // goes through the sanitiser.
  function highlighterFragment(markup) {
    var template = document.createElement("template");
    template.innerHTML = markup;
    var elements = template.content.querySelectorAll("*");
    for (var index = 0; index < elements.length; ++index) {
      var attributes = elements[index].attributes;
      if (elements[index].tagName !== "SPAN" || attributes.length > 1
          || (attributes.length === 1 && attributes[0].name !== "class")) {
        return sanitized(markup);
      }
    }
    return template.content;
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
      holder.title = source;
      // The page is a secure one: the engine upgrades a plain http picture to https or refuses
      // it, so a button would only ever lead to a failure. Say so instead.
      if (/^http:/i.test(source.trim())) {
        holder.classList.add("qa-image-insecure");
        holder.textContent = labels.insecureImage || "Image not shown: its address is not secure (http)";
        image.replaceWith(holder);
        return;
      }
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

  // The grammar for a text: the given language when the highlighter knows it, else the best
  // guess from the start of the text, or none.
  function grammarFor(code, language) {
    if (!window.hljs) {
      return null;
    }
    if (language && language !== "auto") {
      return hljs.getLanguage(language) ? language : null;
    }
    try {
      return hljs.highlightAuto(guessSampleOf(code), guessedLanguages).language || null;
    } catch (error) {
      return null;
    }
  }

  // Long sources are highlighted in pieces of whole lines, each continuing the grammar state of
  // the one before: the first piece before the render settles, the others while the page is
  // idle. Until then a piece shows its plain text, and pieces off screen are neither laid out
  // nor painted, so that the first lines show at once however long the source.
  var firstPieceCharacters = 8000;
  var pieceCharacters = 16000;
  var later = window.requestIdleCallback || function (work) { return setTimeout(work, 0); };

  function piecesOf(code) {
    var pieces = [];
    var start = 0;
    while (start < code.length) {
      var limit = start + (pieces.length === 0 ? firstPieceCharacters : pieceCharacters);
      var end = limit >= code.length ? -1 : code.indexOf("\n", limit);
      end = end < 0 ? code.length : end + 1;
      pieces.push(code.slice(start, end));
      start = end;
    }
    return pieces;
  }

  function lineCount(text) {
    var lines = text.split("\n").length;
    return text.charAt(text.length - 1) === "\n" ? lines - 1 : lines;
  }

  function renderCode(main, payload, sequence) {
    var pre = document.createElement("pre");
    var code = document.createElement("code");
    code.className = "hljs";
    pre.appendChild(code);
    var pieces = piecesOf(payload.text);
    var blocks = pieces.map(function (text) {
      var block = document.createElement("span");
      block.className = "piece";
      block.textContent = text;
      // Lines are 1.5 em high: an unrendered piece keeps the height it will have.
      block.style.containIntrinsicHeight = lineCount(text) * 1.5 + "em";
      return block;
    });
    code.replaceChildren.apply(code, blocks);
    main.replaceChildren(pre);
    var grammar = grammarFor(payload.text, payload.language);
    if (!grammar) {
      return;
    }
    var continuation;
    var index = 0;
    function highlightNext() {
      if (sequence !== renderCount || index >= blocks.length) {
        return;
      }
      try {
        var result = hljs.highlight(grammar, pieces[index], true, continuation);
        continuation = result.top;
        var fragment = highlighterFragment(result.value);
        if (fragment) {
          blocks[index].replaceChildren(fragment);
        }
      } catch (error) {
        // The rest stays plain text.
        main.removeAttribute("data-highlighting");
        return;
      }
      ++index;
      if (index < blocks.length) {
        later(highlightNext);
      } else {
        main.removeAttribute("data-highlighting");
      }
    }
    main.setAttribute("data-highlighting", "");
    highlightNext();
  }

  // Fenced code of a Markdown document, after sanitising: a block that names its language is
  // highlighted with it; one that does not stays plain, as Markdown readers show it.
  function highlightMarkdownCode(root) {
    if (!window.hljs) {
      return;
    }
    root.querySelectorAll("pre > code[class*='language-']").forEach(function (block) {
      var named = /(?:^|\s)language-([\w+#.-]+)/.exec(block.className);
      if (!named || !hljs.getLanguage(named[1])) {
        return;
      }
      try {
        var fragment = highlighterFragment(hljs.highlight(named[1], block.textContent, true).value);
        if (fragment) {
          block.classList.add("hljs");
          block.replaceChildren(fragment);
        }
      } catch (error) {
        // The block stays plain.
      }
    });
  }

  // Compiles the guessed grammars while the page has nothing to do, one per idle turn, so that
  // the first guess does not pay for them.
  function compileGrammarsWhenIdle() {
    var queue = guessedLanguages.slice();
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

  // Markdown nested deeper than this is not parsed: marked descends once per level of quotes
  // and lists, and runs out of stack, or takes minutes, long before a reader could follow it.
  var deepestNesting = 32;
  var deepestIndent = 128;

  function nestedTooDeeply(text) {
    var start = 0;
    while (start < text.length) {
      var end = text.indexOf("\n", start);
      if (end < 0) {
        end = text.length;
      }
      var depth = 0;
      var column = 0;
      for (var index = start; index < end; ++index) {
        var character = text.charCodeAt(index);
        var next = index + 1 < end ? text.charCodeAt(index + 1) : 32;
        if (character === 32) {
          ++column;
        } else if (character === 9) {
          column += 4;
        } else if (character === 62 || ((character === 45 || character === 42 || character === 43)
            && (next === 32 || next === 9))) {
          ++depth;
        } else {
          break;
        }
        if (depth > deepestNesting || column > deepestIndent) {
          return true;
        }
      }
      start = end + 1;
    }
    return false;
  }

  // The classifier takes code with "**kwargs", "__init__" or "# comment" lines for Markdown.
  // Such a text is shown as code when it has nothing only Markdown has (fences, quotes, task
  // lists, links to addresses), is not mostly sentences, and reads as a programming language
  // better than as Markdown by the highlighter's relevance.
  var codeLanguages = ["bash", "c", "cpp", "csharp", "go", "java", "javascript", "json", "kotlin", "php",
    "python", "ruby", "rust", "shell", "sql", "swift", "typescript"]
    .filter(function (name) { return !!(window.hljs && hljs.getLanguage(name)); });
  var markdownOnly = /^ {0,3}(?:```|~~~|>(?!>>)|[-*+] \[[ xX]\] )|\]\((?:https?:|mailto:|#|\.{0,2}\/)/m;

  function isSentence(line) {
    var words = line.replace(/^[\s#>*+\-\d.]+/, "").split(/\s+/).filter(Boolean);
    return words.length >= 4 && !/[;{}=<>()\[\]|`\\$]/.test(line);
  }

  // The programming language the text reads as, or null.
  function codeLanguageOf(text) {
    if (!window.hljs || codeLanguages.length === 0) {
      return null;
    }
    var sample = guessSampleOf(text);
    if (markdownOnly.test(sample)) {
      return null;
    }
    var lines = sample.split("\n").filter(function (line) { return line.trim() !== ""; });
    if (lines.filter(isSentence).length * 2 >= lines.length) {
      return null;
    }
    try {
      var best = hljs.highlightAuto(sample, codeLanguages);
      var markdown = hljs.highlight("markdown", sample, true).relevance;
      return best.language && best.relevance >= 3 && best.relevance > markdown ? best.language : null;
    } catch (error) {
      return null;
    }
  }

  // A one-line note above what is shown, saying why it is not shown as its kind suggests.
  function noteElement(text) {
    var note = document.createElement("p");
    note.className = "qa-note";
    note.setAttribute("role", "note");
    note.textContent = text;
    return note;
  }

  function notRenderedNote() {
    return labels.notRendered || "This text could not be rendered, so it is shown as plain text.";
  }

  function renderPlain(main, payload, note) {
    main.className = "wrap plain";
    var body = document.createElement("div");
    body.className = "qa-plain";
    body.textContent = payload.text;
    if (note) {
      main.replaceChildren(noteElement(note), body);
    } else {
      main.replaceChildren(body);
    }
  }

  // Renders the payload; "plain" when the text had to be shown as plain text instead.
  function renderInto(main, payload, sequence) {
    var mode = payload.mode;
    main.removeAttribute("data-highlighting");
    main.dataset.entry = payload.entryID || "";
    var language = mode === "markdown" ? codeLanguageOf(payload.text) : null;
    if (language) {
      mode = "code";
      payload.language = language;
      payload.wrap = false;
      payload.note = labels.shownAsCode || "Shown as code: the text reads as code rather than Markdown.";
    }
    main.className = (payload.wrap ? "wrap " : "nowrap ") + mode;
    if (mode === "markdown" && window.marked && hasSanitizer) {
      if (nestedTooDeeply(payload.text)) {
        renderPlain(main, payload, notRenderedNote());
        return "plain";
      }
      var html = marked.parse(payload.text, { gfm: true, breaks: false, headerIds: false, mangle: false });
      var fragment = sanitized(html);
      holdRemoteImages(fragment);
      highlightMarkdownCode(fragment);
      main.replaceChildren(fragment);
      return "rendered";
    }
    if (mode === "rich" && payload.html && hasSanitizer) {
      var rich = sanitized(payload.html);
      holdRemoteImages(rich);
      main.replaceChildren(rich);
      return "rendered";
    }
    if (mode === "code") {
      renderCode(main, payload, sequence);
      if (payload.note) {
        main.insertBefore(noteElement(payload.note), main.firstChild);
      }
      return "rendered";
    }
    renderPlain(main, payload, null);
    return "rendered";
  }

  // Shows the payload whatever happens in the parser, the sanitiser or the highlighter: a
  // failure leaves its text as plain text under a note, never the previous entry.
  function renderSafely(main, payload, sequence) {
    try {
      return renderInto(main, payload, sequence);
    } catch (error) {
      try {
        main.dataset.entry = payload.entryID || "";
        renderPlain(main, payload, notRenderedNote());
      } catch (inner) {
        main.replaceChildren();
      }
      return "plain";
    }
  }

  // The outcome of the latest render: "rendered", "plain", or "superseded" when a later payload
  // replaced it before it was drawn.
  window.renderPreview = function (payload) {
    var sequence = ++renderCount;
    labels = payload.labels || {};
    document.documentElement.classList.toggle("dark", !!payload.dark);
    document.documentElement.style.fontSize = (payload.size || 14) + "px";
    return new Promise(function (resolve) {
      // A later payload replaces this one before it is drawn.
      setTimeout(function () {
        if (sequence !== renderCount) {
          resolve("superseded");
          return;
        }
        var outcome = renderSafely(document.querySelector("main"), payload, sequence);
        window.scrollTo(0, 0);
        resolve(outcome);
      }, 0);
    });
  };

  // Called by the host: renders, then reports the settled render with the host's token, the
  // entry it shows and how.
  window.quillarborRender = function (payload, token) {
    Promise.resolve()
      .then(function () { return window.renderPreview(payload); })
      .catch(function () { return "plain"; })
      .then(function (outcome) { report("renderSettled", [token, payload.entryID || "", outcome || "rendered"]); });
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
