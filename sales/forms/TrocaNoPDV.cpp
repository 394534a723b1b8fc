/*
 * Runs the counter's exchange and credit operations for the sale screen, showing failures in
 * message boxes instead of letting vx errors from writing or printing reach the caller. The two
 * credit paths first write through the menu context's connection and clock, then use the returned
 * nrlan to read the credit back and print it. Writing and printing have separate try blocks, so a
 * printing error leaves the result already obtained unchanged. Closing a sale takes another route:
 * its values go as Qt properties to a screen created by name from the registry.
 */
#include "sales/forms/TrocaNoPDV.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <QDialog>

namespace vx::sales {

namespace {

// Reads the credit back by nrlan and returns silently when it is not found or the layout yields no
// lines. Errors pass through to the callers, which call this inside their own try blocks.
void imprimirCredito(shell::IContextoDoMenu &contexto, int nrlan, int caixa, Currency valor, bool daVenda,
                     const QString &modo)
{
    std::optional<DadosDoCredito> d = LerCredito(contexto.DM().Conexao(), nrlan);
    if (!d)
        return;
    // The status bar's company and user, as the documents print them.
    d->empresa = contexto.Sessao().empresa;
    d->hoje = contexto.Relogio().today();
    d->caixa = caixa;
    d->usuario = contexto.Sessao().usuario;
    // Only a credit from a sale replaces the value read by LerCredito. The exchange passes an
    // empty amount, which must not overwrite it.
    if (daVenda)
        d->valor = valor;
    const QStringList linhas = daVenda ? DocumentoDeCreditoDaVenda(modo, *d) : DocumentoDeCreditoDaTroca(modo, *d);
    if (linhas.isEmpty())
        return;
    contexto.Dialogos().Imprimir(linhas, QStringLiteral("Documento de Crédito: ") + QString::number(nrlan));
}

} // namespace

bool EfetivarTroca(shell::IContextoDoMenu &contexto, const EfetivacaoDaTroca::Dados &dados,
                   const QString &modoImpressora)
{
    // Any answer other than 1 leaves before the database is touched.
    if (MensagemSimNao(QStringLiteral("Confirma Efetivação da Troca?")) != 1)
        return false;
    EfetivacaoDaTroca::Resultado r;
    try {
        EfetivacaoDaTroca e(contexto.DM().Conexao(), contexto.Relogio());
        r = e.Efetivar(dados);
    } catch (const Error &erro) {
        MensagemOK(QStringLiteral("Erro ao efetivar a troca: ") + erro.message());
        return false;
    }
    // A repeated request comes back as a flag, not as an exception. Returning here keeps a second
    // document from being printed.
    if (!r.efetivada) {
        MensagemOK(QStringLiteral("Esta troca já foi efetivada."));
        return false;
    }
    // From here on the result is true whatever happens to the printer. A zero nrlan means there is
    // no credit entry to print.
    try {
        if (r.nrlan)
            imprimirCredito(contexto, r.nrlan, dados.codabe, {}, false, modoImpressora);
    } catch (const Error &erro) {
        // The exchange stands; only its document failed.
        MensagemOK(QStringLiteral("Erro ao imprimir o documento de crédito: ") + erro.message());
    }
    return true;
}

// Returns an empty Credito when the writing fails, but the full one when only the printing fails,
// so the caller must not take a printing message as a sign that no credit exists.
CreditoDoCliente::Credito GerarCreditoDaVenda(shell::IContextoDoMenu &contexto, const CreditoDoCliente::Venda &venda,
                                              const QString &modoImpressora)
{
    CreditoDoCliente::Credito c;
    try {
        CreditoDoCliente credito(contexto.DM().Conexao(), contexto.Relogio());
        c = credito.gerarCredito(venda);
    } catch (const Error &erro) {
        MensagemOK(QStringLiteral("Erro ao gerar o crédito do cliente: ") + erro.message());
        return {};
    }
    try {
        if (c.nrlan)
            imprimirCredito(contexto, c.nrlan, venda.codabe, c.totalPago, true, modoImpressora);
    } catch (const Error &erro) {
        MensagemOK(QStringLiteral("Erro ao imprimir o documento de crédito: ") + erro.message());
    }
    return c;
}

int AbrirTeladeFechamentoDaVenda(shell::IContextoDoMenu &contexto, const FechamentoDaVenda &f, QWidget *dono)
{
    QWidget *tela = contexto.Telas().criar(QStringLiteral("TF_SepaMnt"), contexto, dono);
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Confirmar Venda")));
        return 0;
    }
    // The names go to setProperty as they stand: one that matches a declared property of the
    // screen is assigned through it, another becomes a dynamic property. They are applied in this
    // order.
    const std::pair<const char *, QVariant> campos[] = {
        {"Tag", f.Tag},
        {"destino", f.destino},
        {"destinoIndice", f.destinoIndice},
        {"DbSep", f.DbSep},
        {"deven", f.deven},
        {"DBEdit1", f.DBEdit1},
        {"vendedorConfirmado", f.vendedorConfirmado},
        {"ed_end", f.ed_end},
        {"ed_comp", f.ed_comp},
        {"ed_bairro", f.ed_bairro},
        {"ed_cep", f.ed_cep},
        {"ed_cidade", f.ed_cidade},
        {"ed_uf", f.ed_uf},
        {"ed_ref", f.ed_ref},
        {"contato", f.contato},
        {"PageControl1", f.PageControl1},
        {"BitBtn1", f.BitBtn1},
        {"cliente", f.cliente},
        {"CBIndic", f.CBIndic},
        {"RichEdit1", f.RichEdit1},
        {"TelaDaChamada", f.TelaDaChamada},
    };
    for (const auto &[nome, valor] : campos)
        tela->setProperty(nome, valor);
    // exec() blocks until the dialog closes, while show() returns at once with the widget still
    // open.
    if (auto *d = qobject_cast<QDialog *>(tela))
        d->exec();
    else
        tela->show();
    // A dialog is hidden once exec() returns, so it is destroyed here. A plain widget that is
    // still showing must outlive this call.
    if (!tela->isVisible())
        delete tela;
    return 0;
}

} // namespace vx::sales
