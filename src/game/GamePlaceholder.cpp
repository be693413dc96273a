// Keeps the game library non-empty while no game class is built.
namespace game {
int placeholder = 0;
}
