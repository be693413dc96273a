// serve.mjs: a static server of build-web/ on 127.0.0.1 only, gzip-encoding what the
// browser accepts, with the types the page needs (application/wasm for streaming
// compilation). Files named by their content (name.HASH.ext) may be kept for good
// (immutable); everything else, the page first, is revalidated by its ETag and answered
// 304 when unchanged. Run alone (node tests/web/serve.mjs [port]) it serves until stopped.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

export const webRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build-web');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

// The gzip size of a file, as a server compressing at the default level sends it.
export function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file)).length;
}

export function serve(root = webRoot, port = 0, host = '127.0.0.1') {
  const gzipped = new Map();  // path -> compressed body
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    let body = fs.readFileSync(file);
    const hashed = /\.[0-9a-f]{16}\.[a-z]+$/.test(file);
    const etag = '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 24) + '"';
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': hashed ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: etag,
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body));
      body = gzipped.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const port = Number(process.argv[2] || 8080);
  const host = process.argv[3] || '127.0.0.1';
  serve(webRoot, port, host).then(() => console.log(`serving ${webRoot} at http://${host}:${port}/`));
}
