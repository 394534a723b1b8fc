#pragma once

#include "core/entities/TT_EMP.h"
#include "core/util/VendrixForward.h"

#include <QString>
#include <QStringList>

#include <map>

namespace vx::shell {

// The company on screen in the company register when "Salvar" is pressed:
// the row as its controls hold it (boxes already as "S"/"N", combos and
// edits as their texts, secrets as typed or, when their box was left
// untouched, as loaded), plus what the save reads from the controls
// themselves rather than from the row.
struct EmpresaNaTela
{
    // "Código" as typed: the company to update; empty stores the screen as a
    // new company.
    QString codigo;
    TT_EMP linha;
    // The percentages and amounts as shown ("1.234,50"), by column name
    // (CUSTOPER, IMPSTVEN, JURDIA, MULAPV, ALIQINTERNA, PERSUBSTRIB,
    // PISCOFINS, ALIQISS, and NRBOLETO for a new company); a column not
    // given, or blank, is 0.
    std::map<QString, QString> numerosMostrados;
    // "Última NFe" as shown; blank is 0.
    QString ultimaNFe;
    // The boxes with the hint "Nenhuma" beside the three printers.
    bool semImpressoraExpedicao = false;
    bool semImpressoraImediata = false;
    bool semImpressoraPDV = false;
    QString pessoa;     // "JURIDICA" or "FISICA"
    QString crt;        // the "CRT" combo's text
    QString perfilSped; // the "SPED ICMS" combo's text
    // The PIX combo's text ("<cdban>-<deban>") and the account chosen in it
    // or loaded with the company (its cdban, 0 when none).
    QString contaPix;
    int contaPixEscolhida = 0;
    // The CST-reduction combo's text ("<codcst>-<decst>"), empty when hidden.
    QString cstReducao;
    QString suframa;
    bool suframaAtiva = false;
    bool requisicaoEntreLojas = false;
};

// Who saves, for the columns that record it and for the rows the save adds.
struct ContextoDaGravacao
{
    int empresaLogada = 0; // EmpresaAtual's CDEMP: owner of the customer and supplier rows
    QString usuario;       // UsuarioAtual's CDUSU
    QString computador;    // NomeDoComputador
    int ibgeMatriz = 0;    // the head office's city (F_Menu.ibgematriz)
};

struct ResultadoDaGravacao
{
    // The messages to show, in order; when there are any nothing was saved.
    QStringList mensagens;
    // A second head office was refused: the screen unmarks "Matriz".
    bool desmarcarMatriz = false;
    bool gravada = false;
    bool nova = false;
    int cdemp = 0; // the saved company's code
    int linhasDeCusto = 0;  // city cost rows added
    int linhasDeSaldo = 0;  // stock rows added
    bool clienteCriado = false;
    bool fornecedorCriado = false;
};

// The save of the company register: refuses the placeholder company and a
// second head office, writes the company row (update of the typed code, or
// a new row whose code the database gives back), registers the company as a
// customer and a supplier unless one of that name exists, and adds the
// missing stock rows of every product for every company and, for a branch
// in another city than the head office, the city cost rows. All of it runs
// in one transaction: a failure rolls everything back and raises vx::Error
// saying which step failed and why.
class GravacaoDaEmpresa
{
public:
    GravacaoDaEmpresa(Session &conexao, const Clock &relogio);

    ResultadoDaGravacao Gravar(const EmpresaNaTela &tela, const ContextoDaGravacao &contexto);

    // The placeholder messages that hold for the row, in the order shown.
    static QStringList MensagensDoModelo(const TT_EMP &linha);
    // A shown percentage ("1.234,50"; blank 0) as the column stores it.
    // Raises vx::Error naming the field when it is not a number.
    static Currency NumeroMostrado(const QString &texto, const QString &campo);
    // "N" (national standard) or "P" (the city's provider), and its version.
    static QString LayoutNFSe(const TT_EMP &linha);
    static QString VersaoNFSe(const TT_EMP &linha, const QString &layout);

private:
    Session &m_conexao;
    const Clock &m_relogio;
};

} // namespace vx::shell
