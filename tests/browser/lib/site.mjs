// Test sites: each one published by qshost into a folder of one temporary
// root, which a server of this process serves on 127.0.0.1.
import fs from 'node:fs';
import path from 'node:path';
import { Project, tempDir, FOLDERS } from './qshost.mjs';
import { startServer } from './server.mjs';

// sites: { name: { elements, tracks: [[...], ...] per element, settings: [{...}] per element,
//                  publish: options of Project.publish (folders default mp3/jpg/js) } }
export async function publishSites(sites) {
  const root = tempDir('jukelet-sites-');
  const work = tempDir('jukelet-projects-');
  const server = await startServer(root);
  const close = async () => {
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  };
  const urls = {};
  try {
    for (const [name, site] of Object.entries(sites)) {
      const tracks = site.tracks || [];
      const elements = site.elements || Math.max(1, tracks.length);
      const project = new Project(fs.mkdtempSync(path.join(work, name + '-')), elements);
      for (let i = 0; i < elements; i++) {
        project.tracks(i, tracks[i] || []);
        if (site.settings && site.settings[i]) project.set(i, site.settings[i]);
      }
      const out = path.join(root, name);
      project.publish(out, { folders: FOLDERS, ...(site.publish || {}) });
      urls[name] = `${server.origin}/${name}/index.html`;
    }
  } catch (e) {
    await close();
    throw e;
  }
  return { urls, root, server, close };
}
