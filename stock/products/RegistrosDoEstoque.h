#pragma once

// The small registers products point to: units of measure, stock
// sub-groups and tax situations. Each write is one statement by key.

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

struct UnidadeDeMedida
{
    int cdund = 0; // 0: not written yet
    QString cdundmed, deundmed, compSN;
    int cditem = 0;
    Currency fator, divisor;
    // A unit whose code or description is blank does not stay.
    bool vazia() const { return cdundmed.trimmed().isEmpty() || deundmed.trimmed().isEmpty(); }
};
QList<UnidadeDeMedida> UnidadesDeMedida(Session &session);
// Inserts a new unit (its key from the database, set in `u`) or updates it
// by key; a unit left blank is deleted instead.
void GravarUnidade(Session &session, UnidadeDeMedida &u);
void ExcluirUnidade(Session &session, int cdund);

struct SubGrupo
{
    int cdsub = 0; // 0: a new one
    int cdgru = 0;
    QString desub;
};
std::optional<SubGrupo> LerSubGrupo(Session &session, int cdsub);
// vx::Error "Informar o grupo" without a group. Returns the sub-group's code.
int GravarSubGrupo(Session &session, const SubGrupo &s, const QDateTime &agora);
void ExcluirSubGrupo(Session &session, int cdsub);

struct GrupoDoCadastro
{
    int cdgru = 0; // 0: a new one
    QString degru;
    Currency perccomgru, comlinha;
    QString ativo;       // "S", "N" or empty (not chosen)
    bool geraCtaPag = false;
    QString impressora;  // location of the separation printer; empty for none
};
std::optional<GrupoDoCadastro> LerGrupoDoCadastro(Session &session, int cdgru);
// vx::Error "Informar status!" without a status. Returns the group's code.
int GravarGrupo(Session &session, const GrupoDoCadastro &g, const QDateTime &agora);

struct SituacaoTributaria
{
    int autocst = 0; // 0: a new one
    QString codcst, decst, txtl1, txtl2, pagimp, codecf, cfopint, cfopext;
    Currency icmsL, icmsF, persubstrib;
    bool reduzBC = false;
};
// The last row of the code, as the register loads it; none without one.
std::optional<SituacaoTributaria> LerSituacaoTributaria(Session &session, const QString &codcst);
// Texts in upper case; inserted when new, else updated by its key.
int GravarSituacaoTributaria(Session &session, const SituacaoTributaria &c, const QDateTime &agora);
// Refused with a message while products use the code.
void ExcluirSituacaoTributaria(Session &session, const SituacaoTributaria &c);

} // namespace vx::stock
