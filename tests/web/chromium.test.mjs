// The cases every engine passes alike (cases.mjs), in Chromium.
import { Engines } from './engines.mjs';
import { runCases } from './cases.mjs';

runCases(Engines.chromium);
