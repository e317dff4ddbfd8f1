'use strict';
// Test set-up: the Wine prefix that the Windows tests share, made once.
const wine = require('./wine');

wine.stopWine();
wine.createPrefix();
wine.stopWine();
