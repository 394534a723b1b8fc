/*
 * Takes the titles marked in a batch from a last confirmation to a stored settlement. Showing the
 * dialog fills the lists and displays the count and sum; confirming gathers the boxes into one
 * DadosDaBaixa, builds the cash-book rows from it and hands everything to ConfirmarBaixa. A
 * payment type that asks for cheques detours through Tf_IncCheq, whose accepted list comes back
 * here to be written with the rest. The caller sets portadorDaSelecao before showing the dialog
 * and the other public inputs before confirming. The result stays in m_gravada.
 */
#include "finance/forms/Tf_FinalBxLote.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_FinalBxLote::Tf_FinalBxLote(shell::IContextoDoMenu &contexto, QList<TituloDaBaixa> marcados, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_marcados(std::move(marcados))
{
    setObjectName(u"Tf_FinalBxLote"_s);
    setWindowTitle(u"Confirmar Baixa em Lote"_s);
    StaticText1 = Rotulo(this, "StaticText1");
    StaticText2 = Rotulo(this, "StaticText2");
    baixa = CaixaDeData(this, "baixa");
    tipo = Combo(this, "tipo");
    cbpor = Combo(this, "cbpor");
    cbcta = Combo(this, "cbcta");
    Edit1 = Caixa(this, "Edit1", 40);
    BitBtn1 = Botao(this, "BitBtn1", u"Confirma"_s);
    BitBtn8 = Botao(this, "BitBtn8", u"Cancela"_s);
    auto *f = new QFormLayout;
    f->addRow(u"Qtde Docs."_s, StaticText1);
    f->addRow(u"Total"_s, StaticText2);
    f->addRow(u"Data Baixa"_s, baixa);
    f->addRow(u"Pagamento"_s, tipo);
    f->addRow(u"Portador"_s, cbpor);
    f->addRow(u"Conta"_s, cbcta);
    f->addRow(u"Observações"_s, Edit1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn8);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_FinalBxLote::BitBtn1Click);
    connect(BitBtn8, &QPushButton::clicked, this, &QDialog::reject);
    EnterPassaAoProximo(this);
    // BitBtn1Click ignores the int this returns and asks passou() instead, so a replacement has to
    // drive the dialog to an accepted state, not merely return a code.
    executarCheques = [](Tf_IncCheq &d) { return d.exec(); };
}

// An Error while loading stops the lists that follow it, but after the message the totals are
// still shown. The carrier list has to be filled before the preselection below can search it.
void Tf_FinalBxLote::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrepararDataDaBaixa(baixa, m_contexto);
    try {
        Session &s = m_contexto.DM().Conexao();
        const ListasDaFinanca listas(s);
        EncherCombo(tipo, listas.TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorCodigo), false);
        EncherCombo(cbcta, listas.Contas({.natureza = FiltroDeContas::Natureza::Credito}), true);
        EncherCombo(cbpor, listas.Bancos(FiltroDeBancos::NaoInativos, OrdemDaLista::PorNome), false);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // The first five characters of the caller's text are dropped and the rest is matched by name:
    // "12345NOME" looks for "NOME". With no match findText gives -1, and the first carrier is
    // taken instead.
    const int escolhido = cbpor->findText(portadorDaSelecao.mid(5).trimmed());
    cbpor->setCurrentIndex(escolhido >= 0 ? escolhido : 0);
    // The count comes from TotaisDosMarcados, but the amount is summed here from devido.total,
    // exactly as BitBtn1Click does for the cheque entry. Titles owing 100 and 50 show 150, and 150
    // is what the cheques are asked to cover.
    const TotaisDaBaixa tot = TotaisDosMarcados(m_marcados);
    Currency total;
    for (const TituloDaBaixa &t : m_marcados)
        total += t.devido.total;
    StaticText1->setText(u" "_s + QString::number(tot.marcados));
    StaticText2->setText(u" "_s + total.toString(2));
}

// Until ConfirmarBaixa is reached, every way out (a "no", a missing date, cheques not accepted)
// leaves the dialog open with nothing stored, so the user can correct and confirm again.
void Tf_FinalBxLote::BitBtn1Click()
{
    if (MensagemSimNao(u"Deseja continuar com o processo?"_s) != 1)
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        DadosDaBaixa d;
        const auto data = LerData(baixa->text(), u"Data Baixa"_s);
        if (!data)
            throw Error(u"Informe a data da baixa (dd/mm/aaaa); nada foi baixado."_s);
        d.dataBaixa = *data;
        d.cdtpg = tipo->currentData().toInt();
        d.codpor = cbpor->currentData().toInt();
        // Without a chosen account, codred keeps the default that DadosDaBaixa gives it.
        if (cbcta->currentData().toInt() > 0)
            d.codred = cbcta->currentData().toInt();
        d.obs = Edit1->text();
        d.cdemp = m_contexto.EmpresaAtual().CDEMP();
        d.usuario = m_contexto.UsuarioAtual().CDUSU();
        d.agora = m_contexto.Relogio().now();

        const ListasDaFinanca listas(s);
        const bool porCheque = listas.TipoPedeCheques(d.cdtpg);
        const int contaDoTipo = listas.ContaDoTipo(d.cdtpg);
        Currency total;
        for (const TituloDaBaixa &t : m_marcados)
            total += t.devido.total;

        QList<ChequeRecebido> cheques;
        ConfiguracaoDosCheques config;
        if (porCheque) {
            config = LerConfiguracaoDosCheques(s);
            // The entry's fields are set before it runs because its showEvent copies them into the
            // boxes. The credit account offered is the payment type's own, not the one picked in
            // cbcta.
            Tf_IncCheq entrada(m_contexto, EntradaDeCheques::Modo::Lote, total, this);
            entrada.codcli = codcli.trimmed();
            entrada.empcli = empcli;
            entrada.codconta = QString::number(contaDoTipo);
            executarCheques(entrada);
            if (!entrada.passou()) {
                MensagemOK(u"Cheque Não foi Cadastrado no Sistema!"_s);
                return;
            }
            cheques = entrada.cheques();
        }

        const TT_CONFIG &cfg = m_contexto.ConfigAtual();
        QList<LancamentoDaBaixa> lancamentos =
            LancamentosDaBaixa(m_marcados, d, {cfg.CTAMULTASREC(), cfg.CTAJUROSREC(), cfg.CTATXEMISBOL()});
        TT_RECIBO recibo;
        bool comRecibo = false;
        if (imprecibo) {
            // In this service's answer 0 means yes, whereas MensagemSimNao signals yes with 1; the
            // two tests cannot be swapped.
            DialogRequest r = pedidoSimNao(u"Deseja imprimir um recibo?"_s);
            r.caption = u"Imprimir"_s;
            comRecibo = DialogService::current().ask(r) == 0;
        }
        // With cheques, or with INTDIRLIVCX at "S", no question is put and each row keeps the
        // incluir value LancamentosDaBaixa gave it.
        if (!porCheque && cfg.INTDIRLIVCX().trimmed() != u"S"_s) {
            for (LancamentoDaBaixa &l : lancamentos) {
                const QString pergunta = l.tipo == TipoDoLancamento::Principal ? u"Incluir no fluxo de caixa"_s
                                         : l.tipo == TipoDoLancamento::Multa
                                             ? u"Incluir Valor de Multas no fluxo de caixa"_s
                                         : l.tipo == TipoDoLancamento::Juros
                                             ? u"Incluir Valor de Juros no fluxo de caixa"_s
                                             : u"Incluir Valor de taxas de Boleto no fluxo de caixa"_s;
                l.incluir = MensagemSimNao(pergunta) == 1;
            }
        }
        const BaixaGravada resumo = ResumirBaixa(m_marcados);
        const QDate hoje = m_contexto.Relogio().now().date();
        if (comRecibo)
            PreencherReciboDaBaixa(recibo, m_marcados.last(), resumo, d.usuario, d.cdemp, hoje);
        // A null pointer tells ConfirmarBaixa that the part does not apply: no cheques and
        // configuration for other payment types, no receipt when it was declined.
        m_gravada = ConfirmarBaixa(s, m_marcados, d, lancamentos, porCheque ? &cheques : nullptr,
                                   porCheque ? &config : nullptr, comRecibo ? &recibo : nullptr);
        if (comRecibo) {
            // The due date comes from the last marked title, the same one the receipt was filled
            // from. The parts are passed as year, day, month; all three are quint16, so a swapped
            // order would still compile.
            const QDate v = m_marcados.last().ventit;
            m_contexto.DM().ImprimirRecibo(false, true, cfg.ASSINATURADIGITAL().trimmed() == u"S"_s, false, recibo,
                                           quint16(v.year()), quint16(v.day()), quint16(v.month()), NomesDosMeses());
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    accept();
}

} // namespace vx::finance::forms
