// The program's wasm, packed by tools/page_packer.cpp and in base64 in the
// element #program: unpacked here and handed to the program when it asks
// for its instance (Module.instantiateWasm), so that the page carries it at
// half the size and also runs from file://.
Module.instantiateWasm = function(imports, done) {
  // The browser's own base64 decoder where it has one; else atob and a
  // loop, several times as quick as fetching a data: address.
  var base64 = document.getElementById("program").textContent;
  var packed;
  if (Uint8Array.fromBase64) {
    packed = Uint8Array.fromBase64(base64);
  } else {
    var text = atob(base64);
    packed = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
  }
  WebAssembly.instantiate(orbisduoUnpack(packed), imports)
    .then(function(result) { done(result.instance); })
    .catch(function(e) {
      pageStarted();
      console.error("orbisduo: the program cannot start: " + e);
    });
  return {};
};

// The packed form: its size, then runs of literal bytes, each but the last
// followed by a copy of earlier output (length, distance back); every
// number a varint of 7 bits a byte, low bits first. Most numbers take one
// byte and most runs and copies are short: those go byte by byte, the
// long ones through the native copies.
function orbisduoUnpack(packed) {
  var at = 0;
  // The rest of a number whose first byte `low` has its high bit set.
  var more = function(low) {
    var value = low & 127;
    var scale = 128;
    var b;
    do {
      b = packed[at++];
      value += (b & 127) * scale;
      scale *= 128;
    } while (b & 128);
    return value;
  };
  var size = packed[at++];
  if (size > 127) size = more(size);
  var out = new Uint8Array(size);
  var made = 0;
  var n, from, end;
  for (;;) {
    n = packed[at++];
    if (n > 127) n = more(n);
    if (n < 32) {
      for (end = at + n; at < end;) out[made++] = packed[at++];
    } else {
      out.set(packed.subarray(at, at + n), made);
      at += n;
      made += n;
    }
    if (made >= size) return out;
    n = packed[at++];
    if (n > 127) n = more(n);
    from = packed[at++];
    if (from > 127) from = more(from);
    from = made - from;
    // A copy that overlaps what it makes repeats the distance's bytes, as
    // the byte loop does.
    if (n < 32 || from + n > made) {
      for (end = made + n; made < end;) out[made++] = out[from++];
    } else {
      out.copyWithin(made, from, from + n);
      made += n;
    }
  }
}
