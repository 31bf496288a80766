// A static web server for the page, on 127.0.0.1 only: the one-file page, or the installable
// site the build writes (build-web/site/: index.html, its manifest, icons and service worker).
//   node frontends/web/serve.js FILE-OR-FOLDER [PORT]   (PORT 0 picks a free one; the address
//                                                       is printed)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const served = path.resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] || 8017);
const folder = fs.statSync(served).isDirectory();
const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// The file a path names: in a folder, any of its own files ("/" is index.html); for the one
// file, "/" or its name.
function fileFor(url) {
  if (!folder) return url === '/' || url === '/' + path.basename(served) ? served : null;
  const name = url === '/' ? 'index.html' : decodeURIComponent(url.slice(1));
  if (name.includes('/') || name.startsWith('.')) return null;
  const file = path.join(served, name);
  return fs.existsSync(file) && fs.statSync(file).isFile() ? file : null;
}

const server = http.createServer((request, response) => {
  const url = request.url.split('?')[0];
  const file = fileFor(url);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
  } else if (file) {
    const body = fs.readFileSync(file);
    response.writeHead(200, {
      'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length, 'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  } else if (url === '/favicon.ico') {
    response.writeHead(204).end(); // the page names its icon itself, where it has one
  } else {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Serving the simulator at http://127.0.0.1:${server.address().port}/`);
});
