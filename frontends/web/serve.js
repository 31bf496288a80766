// A static web server for the one-file page, on 127.0.0.1 only.
//   node frontends/web/serve.js FILE [PORT]      (PORT 0 picks a free one; the address is printed)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const file = path.resolve(process.argv[2] || 'build-web/kdr7-simulator.html');
const port = Number(process.argv[3] || 8017);
const name = '/' + path.basename(file);

const server = http.createServer((request, response) => {
  const url = request.url.split('?')[0];
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
  } else if (url === '/' || url === name) {
    const body = fs.readFileSync(file);
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8',
      'Content-Length': body.length, 'Cache-Control': 'no-cache' });
    response.end(request.method === 'HEAD' ? undefined : body);
  } else if (url === '/favicon.ico') {
    response.writeHead(204).end(); // the page has no icon of its own
  } else {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Serving the simulator at http://127.0.0.1:${server.address().port}/`);
});
