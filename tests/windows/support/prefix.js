'use strict';
// Test set-up: the Wine prefix that the Windows tests share, made once, with
// the stub as its system rundll32.exe.
const wine = require('./wine');

wine.stopWine();
wine.createPrefix();
wine.installSystemStub();
wine.stopWine();
