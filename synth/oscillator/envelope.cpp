#include "synth/oscillator/envelope.h"

#include "synth/math/cr_math.h"

namespace corvane {

double envelopeValue(int shape, double t, double attack, double decay) {
  const bool inAttack = t < attack;
  switch (shape) {
    case AttackDecay:
      return inAttack ? t / attack : crPow(0.5, (t - attack) / decay);
    case AttackSustain:
      return inAttack ? t / attack : 1.0;
    case HoldDecay:
      return inAttack ? 1.0 : crPow(0.5, (t - attack) / decay);
    default:  // Flat
      return 1.0;
  }
}

}  // namespace corvane
