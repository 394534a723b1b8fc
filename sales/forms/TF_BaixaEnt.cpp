#include "sales/forms/TF_BaixaEnt.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Exibicao.h"
#include "core/util/Error.h"
#include "core/ui/FormHelpers.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "sales/reports/RelatoriosDaExpedicao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

QLineEdit *caixa(QWidget *dono, const char *nome, bool leitura = false, int tamanho = 0)
{
    QLineEdit *e = registers::CaixaDoCadastro(dono, nome, tamanho);
    e->setReadOnly(leitura);
    return e;
}

enum Aba { PeloPedido, PorRomaneio, Retorno };

} // namespace

TF_BaixaEnt::TF_BaixaEnt(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_BaixaEnt"_s);
    setWindowTitle(u"Baixa de Entregas"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    raiz->addWidget(PageControl1);

    auto *p1 = new QWidget(PageControl1);
    auto *f1 = new QFormLayout(p1);
    Edit1 = caixa(p1, "Edit1");
    edData = caixa(p1, "edData", true);
    edRomaneio1 = caixa(p1, "edRomaneio1", true);
    edSaida = caixa(p1, "edSaida", true);
    edPlaca = caixa(p1, "edPlaca", true);
    edPeso = caixa(p1, "edPeso", true);
    edTotal = caixa(p1, "edTotal", true);
    edObsPedido = caixa(p1, "edObsPedido", false, 80);
    f1->addRow(u"Pedido Nº"_s, Edit1);
    f1->addRow(u"Data"_s, edData);
    f1->addRow(u"Romaneio"_s, edRomaneio1);
    f1->addRow(u"Saída"_s, edSaida);
    f1->addRow(u"Placa"_s, edPlaca);
    f1->addRow(u"Peso (KG)"_s, edPeso);
    f1->addRow(u"Total"_s, edTotal);
    f1->addRow(u"Observações"_s, edObsPedido);
    PageControl1->addTab(p1, u"Pelo Pedido"_s);

    auto *p2 = new QWidget(PageControl1);
    auto *f2 = new QFormLayout(p2);
    Edit2 = caixa(p2, "Edit2");
    edChegada = CaixaDeData(p2, "edChegada");
    edHora = caixa(p2, "edHora");
    edHora->setInputMask(u"99:99;_"_s);
    edKmFinal = caixa(p2, "edKmFinal");
    edObsRomaneio = caixa(p2, "edObsRomaneio", false, 40);
    lstPedidos = new QListWidget(p2);
    lstPedidos->setObjectName(u"lstPedidos"_s);
    f2->addRow(u"Número"_s, Edit2);
    f2->addRow(u"Chegada"_s, edChegada);
    f2->addRow(u"Hora"_s, edHora);
    f2->addRow(u"KM Final"_s, edKmFinal);
    f2->addRow(u"Obs"_s, edObsRomaneio);
    f2->addRow(lstPedidos);
    PageControl1->addTab(p2, u"Por Romaneio"_s);

    auto *p3 = new QWidget(PageControl1);
    auto *f3 = new QFormLayout(p3);
    Edit3 = caixa(p3, "Edit3");
    edCliente = caixa(p3, "edCliente", true);
    edRomaneio3 = caixa(p3, "edRomaneio3", true);
    cbParaEmp = new QComboBox(p3);
    cbParaEmp->setObjectName(u"cbParaEmp"_s);
    edObs1 = caixa(p3, "edObs1", false, 100);
    edObs2 = caixa(p3, "edObs2", false, 100);
    edObs3 = caixa(p3, "edObs3", false, 100);
    f3->addRow(u"Pedido Nº"_s, Edit3);
    f3->addRow(u"Cliente"_s, edCliente);
    f3->addRow(u"Romaneio"_s, edRomaneio3);
    f3->addRow(u"Para emp"_s, cbParaEmp);
    f3->addRow(u"Observações"_s, edObs1);
    f3->addRow(QString(), edObs2);
    f3->addRow(QString(), edObs3);
    PageControl1->addTab(p3, u"Retorno de Pedido"_s);

    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    cbConferente = new QComboBox(this);
    cbConferente->setObjectName(u"cbConferente"_s);
    senha = caixa(this, "senha");
    MascararSenha(senha);
    BitBtn1 = new QPushButton(u"Confirmar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(u"Cancela"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setAutoDefault(false);
    barra->addWidget(new QLabel(u"Conferente"_s, this));
    barra->addWidget(cbConferente);
    barra->addWidget(new QLabel(u"Senha do Conferente"_s, this));
    barra->addWidget(senha);
    barra->addWidget(BitBtn1);
    barra->addWidget(BitBtn2);
    // The final km is a whole number: a "." or a letter typed would store 0.
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Edit2, Edit3, senha, cbConferente}).somenteDigitos(edKmFinal);

    // Closing the window hides it first, which takes the focus from a typed
    // number: nothing is looked up, nor refused with a message, for a screen
    // going away.
    for (const auto &[caixa, saida] : {std::pair{Edit1, &TF_BaixaEnt::Edit1Exit}, std::pair{Edit2, &TF_BaixaEnt::Edit2Exit},
                                       std::pair{Edit3, &TF_BaixaEnt::Edit3Exit}})
        connect(caixa, &QLineEdit::editingFinished, this, [this, saida] {
            if (TelaMostrada(this))
                (this->*saida)();
        });
    connect(BitBtn1, &QPushButton::clicked, this, &TF_BaixaEnt::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba == Retorno && Edit2->text().trimmed().isEmpty()) {
            PageControl1->setCurrentIndex(PorRomaneio);
            MostraMensagem(u"Informe primeiro o número do Romaneio!"_s);
            Edit2->setFocus();
        }
        // The number left for another tab (a return first) was not looked
        // up there: its orders are listed on coming back.
        if (aba == PorRomaneio && m_pedidosDoRomaneio.isEmpty() && !Edit2->text().trimmed().isEmpty())
            Edit2Exit();
    });

    PreencherEquipe(cbConferente, contexto, TipoDaEquipe::Conferente, true);
    for (const ItemDaLista &e : ListasDasVendas(contexto.DM().Conexao()).ApelidosDasEmpresas(true))
        cbParaEmp->addItem(TextoComCodigo(e), e.codigo.toInt());
    const int logada = cbParaEmp->findData(contexto.EmpresaAtual().CDEMP());
    cbParaEmp->setCurrentIndex(logada < 0 ? 0 : logada);
    const QDateTime agora = contexto.Relogio().now();
    PorNaCaixa(edChegada, agora.date());
    edHora->setText(agora.time().toString(u"hh:mm"_s));
    edKmFinal->setText(u"0"_s);
    PageControl1->setCurrentIndex(PorRomaneio);
}

TF_BaixaEnt::~TF_BaixaEnt()
{
    // A number box losing the focus as the window goes must not look its
    // order or load up on the part of the screen already destroyed.
    registers::DesligarDoFormulario(this);
}

ContextoDaBaixa TF_BaixaEnt::contextoDaBaixa() const
{
    return {m_contexto.EmpresaAtual().CDEMP(), m_contexto.Sessao().usuario,
            m_contexto.ConfigAtual().ROMSEMNF().trimmed() == u"S", m_contexto.Relogio().now()};
}

void TF_BaixaEnt::Edit1Exit()
{
    const qint64 n = Edit1->text().trimmed().toLongLong();
    if (n <= 0)
        return;
    try {
        const PedidoParaBaixa p = LerPedidoParaBaixa(m_contexto.DM().Conexao(), n, m_contexto.EmpresaAtual().CDEMP());
        edData->setText(p.emissao.toString(u"dd/MM/yyyy"_s));
        edRomaneio1->setText(p.nrrom ? QString::number(p.nrrom) : QString());
        edSaida->setText(p.saida.toString(u"dd/MM/yyyy"_s));
        edPlaca->setText(p.placa);
        edPeso->setText(NumeroExibido(p.peso, 2)); // ",0.##"
        edTotal->setText(p.total.toString(2));
    } catch (const Error &e) {
        MensagemOK(e.message());
        Edit1->clear();
        Edit1->setFocus();
    }
}

void TF_BaixaEnt::Edit2Exit()
{
    lstPedidos->clear();
    m_pedidosDoRomaneio.clear();
    const int n = Edit2->text().trimmed().toInt();
    if (n <= 0 || PageControl1->currentIndex() != PorRomaneio)
        return;
    edKmFinal->clear();
    edObsRomaneio->clear();
    try {
        m_pedidosDoRomaneio = PedidosParaBaixaDoRomaneio(m_contexto.DM().Conexao(), n, contextoDaBaixa());
    } catch (const Error &e) {
        MensagemOK(e.message());
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    for (const PedidoNoRomaneio &p : m_pedidosDoRomaneio) {
        auto *item = new QListWidgetItem(p.texto(), lstPedidos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TF_BaixaEnt::Edit3Exit()
{
    edCliente->clear();
    edRomaneio3->clear();
    const qint64 n = Edit3->text().trimmed().toLongLong();
    if (n <= 0)
        return;
    try {
        const PedidoParaRetorno p = LerPedidoParaRetorno(m_contexto.DM().Conexao(), n, contextoDaBaixa());
        edCliente->setText(p.cliente);
        edRomaneio3->setText(QString::number(p.nrrom));
        if (p.jaRetornou)
            MensagemOK(u"Este pedido já retornou!"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
        Edit3->clear();
        Edit3->setFocus();
    }
}

bool TF_BaixaEnt::conferir()
{
    return ConferenteDaTela(m_contexto, cbConferente, senha, u"Senha inválida!"_s).has_value();
}

void TF_BaixaEnt::BitBtn1Click()
{
    const int aba = PageControl1->currentIndex();
    QLineEdit *chave = aba == PeloPedido ? Edit1 : aba == PorRomaneio ? Edit2 : Edit3;
    if (!conferir() || chave->text().trimmed().isEmpty())
        return;
    // A load whose orders were never listed is not written off blind (with
    // none of them delivered): they are listed to be ticked first.
    if (aba == PorRomaneio && m_pedidosDoRomaneio.isEmpty()) {
        Edit2Exit();
        return;
    }
    if (!MensagemSimNao(u"Confirma o processo?"_s))
        return;
    Session &s = m_contexto.DM().Conexao();
    const ContextoDaBaixa c = contextoDaBaixa();
    try {
        if (aba == PeloPedido) {
            BaixarPedido(s, Edit1->text().trimmed().toLongLong(), edObsPedido->text(), c);
            for (QLineEdit *e : {Edit1, edData, edRomaneio1, edSaida, edPlaca, edPeso, edTotal, edObsPedido})
                e->clear();
            Edit1->setFocus();
        } else if (aba == PorRomaneio) {
            BaixaDoRomaneio b;
            b.cdrom = Edit2->text().trimmed().toInt();
            for (int i = 0; i < lstPedidos->count() && i < m_pedidosDoRomaneio.size(); ++i)
                if (lstPedidos->item(i)->checkState() == Qt::Checked)
                    b.entregues << m_pedidosDoRomaneio[i].chave;
            b.chegada = edChegada->text();
            b.hora = edHora->text();
            b.kmfin = edKmFinal->text().trimmed().toInt();
            b.obs = edObsRomaneio->text();
            BaixarRomaneio(s, b, c);
            Edit2->clear();
            lstPedidos->clear();
            m_pedidosDoRomaneio.clear();
            Edit2->setFocus();
        } else {
            RetornoParaGravar r{Edit3->text().trimmed().toLongLong(), Edit2->text().trimmed().toInt(),
                                cbParaEmp->currentData().toInt(), edObs1->text(), edObs2->text(), edObs3->text()};
            const PedidoParaRetorno p = RetornarPedido(s, r, c);
            m_contexto.Dialogos().Visualizar(relatorios::DocumentoDeRetorno(
                p, cbParaEmp->currentText(), c.usuario, {edObs1->text(), edObs2->text(), edObs3->text()}));
            for (QLineEdit *e : {Edit3, edCliente, edRomaneio3, edObs1, edObs2, edObs3})
                e->clear();
            Edit3->setFocus();
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    senha->clear();
}

} // namespace vx::sales
