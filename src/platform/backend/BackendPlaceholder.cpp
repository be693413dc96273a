// Keeps the backend library non-empty while a backend folder has no sources.
namespace eng::backend {
int placeholder = 0;
}
