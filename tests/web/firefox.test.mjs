// The cases every engine passes alike (cases.mjs), in Firefox ESR.
import { Engines } from './engines.mjs';
import { runCases } from './cases.mjs';

runCases(Engines.firefox);
