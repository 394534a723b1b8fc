/*
 * Gives other screens, through the registry, two hidden widgets whose invokable methods print or
 * preview collection reports and run the cash register's dialogs. The printing and preview methods
 * share one shape: build the report from the context's connection, send it out, and turn an Error
 * into a message and a false return. The register check and the instalment question return a
 * number instead, with a special value for "do not go on". Both widgets keep a reference to the
 * menu context, which must outlive them.
 */
#include "sales/forms/ImpressaoDaOrdemDaColeta.h"

#include "core/dm/TDM.h"
#include "core/report/widgets/Printing.h"
#include "core/report/Report.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/Impressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "sales/cash/TF_RelColeta.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TelasDoCaixa.h"


namespace vx::sales {

TF_RelColetaDaOrdem::TF_RelColetaDaOrdem(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto)
{
    setObjectName(QStringLiteral("TF_RelColeta"));
    // The widget has no face of its own. Hidden explicitly, it stays out of sight even when its
    // owner is shown later.
    hide();
}

bool TF_RelColetaDaOrdem::ImprimirOrdem(qlonglong cdcoleta)
{
    try {
        const report::Document documento =
            TF_RelColeta::RLReport1(TF_RelColeta::OrdemDaColeta(m_contexto.DM().Conexao(), cdcoleta))->build();
        // Read at each call, so the caller can change it between prints. A value ending in ".pdf"
        // in any case, such as "ordem.PDF", writes a file and touches no printer; a property that
        // was not set reads as empty and keeps the default printer.
        const QString destino = property("destino").toString();
        if (destino.endsWith(u".pdf", Qt::CaseInsensitive)) {
            report::writePdf(documento, destino);
            return true;
        }
        IModuloDeImpressao &modulo = moduloDeImpressao();
        const Impressora impressora = modulo.criar(false);
        if (!destino.isEmpty())
            modulo.ajustar(*impressora, {.nome = destino});
        // Asked only after the name was applied, so the answer concerns the printer that will
        // really be used.
        if (!modulo.estado(*impressora).valida)
            throw Error(QStringLiteral("Nenhuma impressora disponível para a ordem de pagamento."));
        report::print(documento, *impressora);
        return true;
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
}

TF_VerificaCaixa::TF_VerificaCaixa(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto)
{
    setObjectName(QStringLiteral("VerificarCaixaDoOperador"));
    hide();
}

int TF_VerificaCaixa::Verificar()
{
    int codabe = 0;
    // codabe counts only when the check passes. Since it starts at 0, a passed check that leaves
    // it alone returns 0, which callers must not confuse with the refusal, -1.
    return VerificarCaixaDoOperador(m_contexto, parentWidget(), &codabe) ? codabe : -1;
}

int TF_VerificaCaixa::Parcelas(const QString &cartao, const QString &valor)
{
    TFormQtdeParcelas f(parentWidget());
    f.lblCartao->setText(cartao);
    f.lblValor->setText(valor);
    TConfirmaCartao c;
    f.execute(c);
    // Both conditions are needed: 3 instalments typed but not confirmed give 0, and so does a
    // confirmation with no positive count.
    return c.Confirmou && c.Parcelas > 0 ? c.Parcelas : 0;
}

bool TF_RelColetaDaOrdem::PreverCaixa(const QString &ini, const QString &fim)
{
    try {
        // Parsing also rejects impossible days: "31/02/2024" gives an invalid date and ends in the
        // message below, before the database is queried.
        const QDate a = QDate::fromString(ini.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QDate b = QDate::fromString(fim.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!a.isValid() || !b.isValid())
            throw Error(QStringLiteral("Informe um período válido."));
        auto c = TF_RelColeta::ConsultarCaixa(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(), a, b);
        // The query used the parsed dates, while the result carries the bounds as the user typed
        // them.
        c.dataini = ini;
        c.datafin = fim;
        m_contexto.Dialogos().Visualizar(TF_RelColeta::RelatorioDeConferencia(c)->build(), QStringLiteral("Consultar caixa"));
        return true;
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
}

bool TF_RelColetaDaOrdem::PreverApuracao(const QString &ini, const QString &fim, const QString &item)
{
    try {
        TF_RelColeta::Apuracao a;
        // The heading is made from the same two strings that go to the query as its bounds, so
        // both speak of the same period.
        a.periodo = QStringLiteral("Entre: ") + ini + QStringLiteral(" e ") + fim;
        a.empresa = m_contexto.EmpresaAtual().FANTEMP().trimmed();
        a.emissao = m_contexto.Relogio().today();
        QSqlQuery q = m_contexto.DM().Vendas().ConsultarEstoque(ini, fim, item);
        // Columns are read by name, so the query's aliases must stay as they are written here. A
        // result without rows leaves the list empty and the preview still opens.
        while (q.next()) {
            TF_RelColeta::LinhaDeApuracao l;
            l.cdemp = q.value(QStringLiteral("cdemp")).toInt();
            l.cditem = q.value(QStringLiteral("cditem")).toInt();
            l.deitem = q.value(QStringLiteral("deitem")).toString().trimmed();
            l.qtde = Currency::fromVariant(q.value(QStringLiteral("Qtde")));
            l.compra = Currency::fromVariant(q.value(QStringLiteral("compra")));
            l.totalCompra = Currency::fromVariant(q.value(QStringLiteral("TotalCompra")));
            l.venda = Currency::fromVariant(q.value(QStringLiteral("venda")));
            l.totalVenda = Currency::fromVariant(q.value(QStringLiteral("TotalVenda")));
            l.totalFaturamento = Currency::fromVariant(q.value(QStringLiteral("TotalFaturamento")));
            a.linhas << l;
        }
        m_contexto.Dialogos().Visualizar(TF_RelColeta::RelApuracaoColeta(a)->build(), QStringLiteral("Consultar estoque"));
        return true;
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
}

void setupOrdemDaColetaScreens(shell::RegistroDeTelas &registry)
{
    // The registered names are the contract with the calling screens, which know these widgets
    // only by name. The owner passed in deletes the widget; without one, that falls to whoever
    // asked for it.
    registry.registrar(QStringLiteral("VerificarCaixaDoOperador"),
                       [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * { return new TF_VerificaCaixa(c, dono); });
    registry.registrar(QStringLiteral("TF_RelColeta"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_RelColetaDaOrdem(c, dono);
    });
}

} // namespace vx::sales
