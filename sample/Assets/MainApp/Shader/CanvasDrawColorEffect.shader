#pragma from Custom/CanvasDrawColorEffect
