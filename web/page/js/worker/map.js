// @ts-check
// worker/map: the hilal map Worker's entry. The page starts each Worker from
// the engine's own script text followed by this bundle, so JPL is defined
// before it runs; the cells are the page's own code, shared by import.

import { hilalWorkerMain } from '../logic/hilalmap.js';

hilalWorkerMain(self, JPL);
