#pragma once

// The product families, the third level of the classification: a family
// belongs to a sub-group of a group.

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

struct FamiliaDeProdutos
{
    int cdfamit = 0; // 0: not registered yet
    int cdgruit = 0, cdsbgruit = 0;
    QString defamit;
};

std::optional<FamiliaDeProdutos> LerFamilia(Session &session, int cdfamit);
// The group's description; empty when there is no such group.
QString DescricaoDoGrupo(Session &session, int cdgru);
// The sub-group's description when it belongs to the group.
std::optional<QString> DescricaoDoSubGrupo(Session &session, int cdsub, int cdgru);

// A new family (code 0) is inserted and gets the code the database gives
// it; a registered one is updated. The description is kept in upper case.
// Returns the family's code. vx::Error "Informar o grupo" / "Informar o
// sub grupo" when either is missing, and when the sub-group is not one of
// the group's.
int GravarFamilia(Session &session, const FamiliaDeProdutos &familia, const QDateTime &agora);
void ExcluirFamilia(Session &session, int cdfamit);

} // namespace vx::stock
