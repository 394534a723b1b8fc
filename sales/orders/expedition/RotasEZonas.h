#pragma once

#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// The delivery routes (t_rota) and zones (t_zona, each of one route).
struct Rota
{
    int codRota = 0; // 0: not stored yet
    QString descRota;
};
struct Zona
{
    int codZona = 0;
    int codRota = 0; // 0 when no route was chosen
    QString descZona;
};

inline constexpr int TamanhoDaRota = 20;
inline constexpr int TamanhoDaZona = 10;

std::optional<Rota> LerRota(Session &s, int codRota);
std::optional<Zona> LerZona(Session &s, int codZona);
// Insert (key by RETURNING) or update; an empty description is stored
// empty. Returns the key.
int GravarRota(Session &s, const Rota &r);
int GravarZona(Session &s, const Zona &z);
// A route that zones point to cannot be deleted: "Existem zonas nesta rota!".
void ExcluirRota(Session &s, int codRota);
void ExcluirZona(Session &s, int codZona);

} // namespace vx::sales::expedicao
