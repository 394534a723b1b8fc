#pragma once

#include "core/util/Currency.h"
#include "finance/receivables/TitulosAReceber.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}
namespace vx::shell {
class DireitosDoUsuario;
}

namespace vx::finance {

// A selected title of the receivables query as the actions address it.
struct TituloSelecionado
{
    ChaveDoTitulo chave;
    int nrtit = 0, seqtit = 0;
    QDate ventit;
};

// The rights the actions of the receivables query require (menu items).
namespace DireitosDaConsulta {
inline constexpr char16_t Baixar[] = u"BaixaContasaReceber1";
inline constexpr char16_t Alterar[] = u"alterartitulosareceber1";
inline constexpr char16_t Cancelar[] = u"ContasaReceberCancelar1";
inline constexpr char16_t Reajustar[] = u"ContasaReceberReajustarTtulos1";
inline constexpr char16_t Boletos[] = u"OutrosImprimirBoletoBancario1";
}

// F3: value × (1 + p ÷ 100) rounded half away from zero to cents.
Currency ValorReajustado(Currency valor, Currency percentual);

// What a batch did: the titles written and those left as they were.
struct ResultadoDoLote
{
    int alterados = 0;
    QStringList ignorados; // "Título: n  Parc: s" of each title left alone
};

// The batch actions on the selected titles. Each checks the user's right
// first, then writes every title in one transaction: a failure at any title
// leaves all of them as they were. The user and the database server's
// moment stamp each title; the terminal's day dates an extension's record.
class AcoesNosTitulos
{
public:
    AcoesNosTitulos(Session &session, const shell::DireitosDoUsuario &direitos, QString usuario, int cdemp,
                    QDateTime agora);

    // "Prorrogar": a title already extended (a t_recprorrog row of the
    // signed-in company) is left alone and named; the others get the new
    // due date, prg "S" and their extension row.
    ResultadoDoLote Prorrogar(const QList<TituloSelecionado> &titulos, const QDate &novoVencimento);
    // "Alterar" with two or more selected: the new value and the reason
    // (its first 60 characters) into the observation.
    ResultadoDoLote AlterarValor(const QList<TituloSelecionado> &titulos, Currency valor, const QString &motivo);
    // "Cancelar" / "Ativar" with two or more selected: only open titles are
    // cancelled and only cancelled ones activated; the rest are named.
    ResultadoDoLote CancelarOuAtivar(const QList<TituloSelecionado> &titulos, AcaoNoTitulo acao, const QString &motivo);
    // F3 and F4; open titles only.
    ResultadoDoLote Reajustar(const QList<TituloSelecionado> &titulos, Currency percentual);
    ResultadoDoLote NovoValor(const QList<TituloSelecionado> &titulos, Currency valor);
    // F8: the titles to another carrier.
    ResultadoDoLote TrocarPortador(const QList<TituloSelecionado> &titulos, int codpor);

private:
    Session &m_session;
    const shell::DireitosDoUsuario &m_direitos;
    QString m_usuario;
    int m_cdemp = 0;
    QDateTime m_agora;
};

} // namespace vx::finance
