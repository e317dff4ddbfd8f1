'use strict';
// Test set-up: a Windows suite's own Wine prefix (VK_WINE_PREFIX), made once,
// with the stub as its system rundll32.exe.
const wine = require('./wine');

wine.stopWine();
wine.createPrefix();
wine.installSystemStub();
wine.stopWine();
