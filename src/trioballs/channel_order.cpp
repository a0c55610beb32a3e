// Finding a colour's channel order and recolouring colour animations by it.

#include "trioballs/channel_order.h"

namespace crosstap {

// Ranks a colour's channels, reaches a channel chosen at run time, and joins the two to rewrite a
// colour animation. The ranking is taken once from the incoming colour, and each entry then starts
// from that same colour, so scaling never builds up between entries.
ChannelOrder channelOrder(const Colour& colour) {
  using enum Channel;
  static constexpr std::array<ChannelOrder, 6> kOrders{{{Red, Green, Blue},
                                                        {Red, Blue, Green},
                                                        {Green, Red, Blue},
                                                        {Green, Blue, Red},
                                                        {Blue, Green, Red},
                                                        {Blue, Red, Green}}};
  ChannelOrder found = kOrders.back();  // all equal (and black) end here as well
  // No early exit, since the last match must win: (1, 1, 0) fits red-green-blue first, then
  // green-red-blue, which is kept.
  for (const ChannelOrder& order : kOrders) {
    if (channel(colour, order.largest) >= channel(colour, order.middle) &&
        channel(colour, order.middle) >= channel(colour, order.smallest)) {
      found = order;
    }
  }
  return found;
}

float& channel(Colour& colour, Channel which) {
  switch (which) {
    case Channel::Red:
      return colour.r;
    case Channel::Green:
      return colour.g;
    case Channel::Blue:
      break;
  }
  return colour.b;
}

float channel(const Colour& colour, Channel which) {
  // A non-const copy selects the reference overload; passing `colour` itself would call this
  // function again without end.
  Colour copy = colour;
  return channel(copy, which);
}

void recolour(ColourAnimation& animation, const Colour& colour, const Recolour& rule) {
  const ChannelOrder order = channelOrder(colour);
  const auto entry = [&](const EntryRule& e) {
    Colour out = colour.withAlpha(e.alpha);
    if (e.scales != Scales::Nothing) {
      float& v = channel(out, e.scales == Scales::Largest ? order.largest : order.middle);
      // Nothing is clamped: 0.5 at 150 over 255 gives about 0.294, while 0.8 times 1.5 gives 1.2.
      v = v * e.times / e.over;
    }
    return out;
  };
  animation[3] = entry(rule.entry3);
  animation[2] = entry(rule.entry2);
  animation[1] = entry(rule.entry1);
}

}  // namespace crosstap
