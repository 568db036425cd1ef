// A small static server for the page on this machine's loopback address alone: the files of
// one folder with their types, compressed with gzip for a browser that takes it, as a static
// host sends them. Prints the address once it listens.
// Usage: node scripts/web/serve.js FOLDER [PORT]   (PORT 0 or none: any free one)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const folder = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.otf': 'font/otf', '.ttf': 'font/ttf',
  '.zip': 'application/zip',
};
// Formats that are compressed already gain nothing from gzip.
const stored = new Set(['.png', '.zip']);

const server = http.createServer((request, response) => {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch (error) {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(folder, path.normalize(name));
  if (!file.startsWith(folder + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, bytes) => {
    if (error) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const extension = path.extname(file);
    const headers = {'Content-Type': types[extension] || 'application/octet-stream',
                     'Cache-Control': 'no-cache'};
    if (!stored.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      bytes = zlib.gzipSync(bytes, {level: 9});
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
