// hit_exchange: one turn of blows between the player and the monsters, and the
// only code that changes its two counters, `shouji_normal` (blows owed to the
// player) and `shouji_cishu` (hits announced to it) of PlayerShuju. The exchange
// is over when both are 0 or below.
// Started by: the player's bump on a monster, its bow shot and the end of its
// step; the monsters, warning tiles, archer statues, the unicorn, the light ball,
// the melee area and the poison pool report to it. Writes: the two counters; the
// player's exchange states and, in time-rewind mode, step_value.
//
// The order of an exchange:
// 1. Who strikes. The player bumps a monster that can be hit (idle, stunned,
//    guarding; the boar charging, dazed or casting): ATTACK. At the attack's blow
//    frame the swing lays its damage area, the world tick runs, every armed
//    statue announces its hit (shouji_cishu +1) and the answer to the attack is
//    owed (shouji_normal +1): SHOUJI. A bow shot: the cast lays the arrow; once
//    arrow and cast are both done the tick runs, the statues announce as above
//    and every monster holding the player in its range starts a follow-up strike
//    (+1 each): SHOUJI, or WAITING under a statue's warning, or idle. A step: a
//    warning tile, the unicorn's lane or the poison pool entered while the player
//    is not idle announces a hit; the step's end lands a booked blow at once,
//    waits in SHOUJI for an announced one, or in WAITING for a statue.
// 2. The counter owed. The melee area's hit makes every monster holding the
//    player in range strike again (+1 each). The hit monster's hurt end either
//    counters or settles the answer (-1); a killing hit settles it at the death;
//    a point-blank arrow owes its counter (+1) until the monster answers, dies
//    or is stunned. A strike that lands on a player who survives pays one owed
//    blow (-1) and shows the hurt reaction in SHOUJI_FOE; one that kills pays
//    nothing and death takes over.
// 3. The warning. A monster whose warning was entered strikes once the player
//    waits in SHOUJI: the announced hit becomes an owed blow (cishu -1, normal +1;
//    no +1 when that strike is also the counter). A statue sees WAITING, turns it
//    into SHOUJI and shoots; its light ball spends the announced hit on the
//    player or on a monster in the way (cishu -1).
// 4. The stun. A stunned monster owes no answer: a shot's booked counter is
//    taken back (-1).
// 5. The turn end. SHOUJI with nothing owed, or the hurt animation's end with
//    nothing owed, costs one time-rewind step and gives play back: idle, the
//    death screen when the steps run out, or the boar's charge warning.
// Death ends any exchange: PlayerShuju::drop_pending_hits sets both to 0.
//
// The player's side of the list is the Player members defined in
// hit_exchange.cpp (attack_monster, state_attack, state_shouji, hurt_finished,
// booked_blow_lands and the bow shot); everyone else calls the counter
// operations below. A counter is never set to a value, only moved by one, so
// every +1 has the -1 of the event that pays it.
#pragma once

namespace engine {
class SceneTree;
}

namespace game {

class PlayerShuju;

class hit_exchange {
public:
    // A blow is owed to the player: the answer to its attack or shot, a
    // follow-up strike, a warned strike that has started.
    static void blow_owed(PlayerShuju& ps);
    // An owed blow is paid: it landed, or the monster owing it gave it up (its
    // hurt ended without a counter, it died, it was stunned, the pool's hit ended).
    static void blow_settled(PlayerShuju& ps);
    // A hit is announced: the player entered a warning tile, the unicorn's lane
    // or the poison pool, or an armed statue answers an attack or a shot.
    static void hit_announced(PlayerShuju& ps);
    // An announced hit is spent: the light ball struck the player or a monster,
    // or a warned strike started (it is owed as a blow from then on).
    static void announced_hit_spent(PlayerShuju& ps);
    static bool over(const PlayerShuju& ps);

    // Every armed statue ("FOE_body" with `lianji`) announces its hit and is told
    // to shoot; the revealed ones (chushi 2) turn. For an attack and a shot.
    static void statues_answer(engine::SceneTree& tree, PlayerShuju* ps);
};

}  // namespace game
