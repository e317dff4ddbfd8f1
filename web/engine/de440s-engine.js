/* placeholder until the engine lands */
var JPL = {};
