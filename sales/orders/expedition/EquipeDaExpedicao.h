#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx::sales::expedicao {

// The expedition's staff (t_sepcon): checkers confirm separations,
// hand-overs, loads and write-offs; drivers take the loads out.
enum class TipoDaEquipe { Conferente, Motorista };
// "C" or "M", as t_sepcon.tpsep keeps them.
QString LetraDoTipo(TipoDaEquipe tipo);

struct PessoaDaEquipe
{
    int cdsep = 0;
    QString nome; // desep, trimmed
};

// The active people of the kind, by name: what the pick lists offer.
QList<PessoaDaEquipe> EquipeAtiva(Session &s, TipoDaEquipe tipo);

// A pick-list entry: the code with at least `digitos` digits, " - " and the
// name. The screens keep the code beside the entry, never read it back from
// the text, so a longer code is shown and chosen whole.
QString TextoDaPessoa(const PessoaDaEquipe &p, int digitos = 3);

// Who confirms a step: the person chosen by code, of the step's kind and
// active, whose password is checked against that person's salted hash with
// the program's attempt brake (key "equipe:<code>").
class ConferenciaDaEquipe
{
public:
    ConferenciaDaEquipe(Session &s, ControleDeTentativas &tentativas);

    // The person when the password is theirs; nullopt when the code names
    // nobody active of that kind or the password does not match (a failure
    // for the brake either way). vx::Error while the person must wait.
    std::optional<PessoaDaEquipe> Conferir(int cdsep, TipoDaEquipe tipo, const QString &senha);

private:
    Session &m_s;
    ControleDeTentativas &m_tentativas;
};

// One person of the staff register. `novaSenha` empty keeps the stored
// hash; a typed one is stored only as its salted hash.
struct MembroDaEquipe
{
    int cdsep = 0; // 0: not stored yet
    int cdemp = 0;
    QString desep, nrocart, categoria;
    QDate vencart;
    QString fonecel, tpsep, ativosn;
    QString novaSenha;
    bool temSenha = false; // a hash is stored
};

std::optional<MembroDaEquipe> LerMembro(Session &s, int cdsep);
// Inserts (code by RETURNING) or updates; returns the code.
int GravarMembro(Session &s, const MembroDaEquipe &m);
// Refused with "Erro!, Existe movimento para este fornecedor!" while a load
// names the person as checker or driver.
void ExcluirMembro(Session &s, int cdsep);

// One delivery vehicle of t_frota, keyed by plate.
struct Veiculo
{
    QString placa, decar;
    int ano = 0;
    Currency valbem, capida;
    int km = 0;
    QString cor;
    int codred = 0;
    Currency litrosKm;
    QString cartego;
};

std::optional<Veiculo> LerVeiculo(Session &s, const QString &placa);
// Every vehicle, by plate.
QList<Veiculo> Frota(Session &s);
// Inserts or updates the vehicle of that plate (the plate never changes).
void GravarVeiculo(Session &s, const Veiculo &v);
// Refused like the staff while a load uses the plate.
void ExcluirVeiculo(Session &s, const QString &placa);
// The name of a reduced account of the chart of accounts; empty when none.
QString NomeDaConta(Session &s, int codred);
bool EmpresaExiste(Session &s, int cdemp);

} // namespace vx::sales::expedicao
