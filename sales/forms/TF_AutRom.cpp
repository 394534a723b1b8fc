/*
 * Runs the gate's screen for one load and the window that lists that load's orders. Edit1Exit
 * opens the typed or looked-up number into m_romaneio and fills the boxes; ImpClick then needs
 * that load, takes the exit date, time and starting km from the screen, and hands a copy to
 * ImprimirNaPortaria with one callback per printout. After success, or when a load cannot be
 * opened, limpar empties the screen for the next number. The details window reads the orders once,
 * when built, and its buttons act on the current row.
 */
#include "sales/forms/TF_AutRom.h"

#include "core/ui/TeclasDaTela.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Exibicao.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/SeparacaoERequisicao.h"
#include "sales/reports/ImpressosDaExpedicao.h"
#include "sales/reports/RelatoriosDaExpedicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

// Boxes made with leitura set only show what the load holds; the user cannot type in them.
QLineEdit *caixa(QWidget *dono, const char *nome, bool leitura = false)
{
    QLineEdit *e = registers::CaixaDoCadastro(dono, nome, 0);
    e->setReadOnly(leitura);
    return e;
}

} // namespace

TF_AutRom::TF_AutRom(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_AutRom"_s);
    setWindowTitle(u"Autorização de Entregas"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(new QLabel(u"Romaneio"_s, this));
    Edit1 = caixa(this, "Edit1");
    linha->addWidget(Edit1);
    bt_pesq = registers::BotaoDaBarra(this, linha, "bt_pesq", u"F2"_s);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edSaida = CaixaDeData(this, "edSaida");
    edHora = caixa(this, "edHora");
    // Two digits on each side of a fixed colon, as in 14:30. Edit1Exit cuts the stored time to
    // this same length.
    edHora->setInputMask(u"99:99;_"_s);
    edPlaca = caixa(this, "edPlaca", true);
    edVeiculo = caixa(this, "edVeiculo", true);
    edKm = caixa(this, "edKm");
    edAjudantes = caixa(this, "edAjudantes");
    cbMotorista = new QComboBox(this);
    cbMotorista->setObjectName(u"cbMotorista"_s);
    edPeso = caixa(this, "edPeso", true);
    edTotal = caixa(this, "edTotal", true);
    edObs = caixa(this, "edObs");
    campos->addRow(u"Data Saída"_s, edSaida);
    campos->addRow(u"Hora Saída"_s, edHora);
    campos->addRow(u"Placa"_s, edPlaca);
    campos->addRow(u"Veículo"_s, edVeiculo);
    campos->addRow(u"Km Inicial"_s, edKm);
    campos->addRow(u"Ajudantes"_s, edAjudantes);
    campos->addRow(u"Motorista"_s, cbMotorista);
    campos->addRow(u"Peso Total"_s, edPeso);
    campos->addRow(u"Valor Total"_s, edTotal);
    campos->addRow(u"Observações"_s, edObs);
    chkRomaneio = new QCheckBox(u"Imprimir Romaneio"_s, this);
    chkRomaneio->setObjectName(u"chkRomaneio"_s);
    chkRequisicoes = new QCheckBox(u"Imprimir Requisições e Separação"_s, this);
    chkRequisicoes->setObjectName(u"chkRequisicoes"_s);
    chkListagem = new QCheckBox(u"Listagem Embarque"_s, this);
    chkListagem->setObjectName(u"chkListagem"_s);
    chkEtiqueta = new QCheckBox(u"Imprimir Etiqueta "_s, this);
    chkEtiqueta->setObjectName(u"chkEtiqueta"_s);
    for (QCheckBox *c : {chkRomaneio, chkRequisicoes, chkListagem, chkEtiqueta})
        raiz->addWidget(c);
    auto *grupo = new QGroupBox(u"Observações"_s, this);
    auto *gl = new QVBoxLayout(grupo);
    auto *nota = new QLabel(u"Para pedidos retornados e realocados em outro romaneio não serão reimpressas requisições "
                            "e separações"_s,
                            grupo);
    nota->setWordWrap(true);
    gl->addWidget(nota);
    raiz->addWidget(grupo);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    Imp = registers::BotaoDaBarra(this, barra, "Imp", u"Imprimir"_s);
    Detalhes = registers::BotaoDaBarra(this, barra, "Detalhes", u"Detalhes"_s);
    BitBtn2 = registers::BotaoDaBarra(this, barra, "BitBtn2", u"Fechar"_s);
    // Closing the window (Esc, "Fechar") hides it first, which takes the
    // focus from a typed number: a load is not opened, nor refused with a
    // message, for a screen going away.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        if (TelaMostrada(this))
            Edit1Exit();
    });
    Edit1->installEventFilter(this); // F2: the lookup of the loads
    connect(Imp, &QPushButton::clicked, this, &TF_AutRom::ImpClick);
    connect(Detalhes, &QPushButton::clicked, this, &TF_AutRom::DetalhesClick);
    connect(bt_pesq, &QPushButton::clicked, this, &TF_AutRom::bt_pesqClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The plate, vehicle, weight and total boxes are read-only and stay out of this sequence, so
    // Enter stops only where something can be entered.
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, edSaida, edHora, edKm, edAjudantes, cbMotorista, edObs});
    PreencherEquipe(cbMotorista, contexto, TipoDaEquipe::Motorista, true, false); // by name
    // A replaceable default: the member is public and ImpClick copies it at each printing, so
    // another function assigned after construction is the one used. The print mode is asked for
    // when an order is printed, not when the window is built.
    requisicoes = [this](const ChaveDoPedido &p, int cdrom) {
        impressos::imprimir_req(m_contexto.DM().Conexao(),
                                impressos::AmbienteDoMenu(m_contexto, shell::ImpressaoMatricial::ModoDeImpressao()),
                                p.nrven, p.cdemp, cdrom, impressos::DestinosDoMenu(m_contexto));
    };
}

// Makes the screen ready for another number. The load is dropped together with the boxes, so
// ImpClick and DetalhesClick do nothing until a new one is opened. The printout ticks are not
// touched here.
void TF_AutRom::limpar()
{
    m_romaneio.reset();
    for (QLineEdit *e : {Edit1, edSaida, edHora, edPlaca, edVeiculo, edKm, edAjudantes, edPeso, edTotal, edObs})
        e->clear();
    cbMotorista->setCurrentIndex(0);
    Edit1->setFocus();
}

TF_AutRom::~TF_AutRom()
{
    // The load box leaving as the window goes must not open its load on the
    // part of the screen already destroyed.
    registers::DesligarDoFormulario(this);
}

// Opens the load whose number is in the box, for the current company and with the user's rights.
// Each successful run refills the boxes from the load and so replaces corrections typed before it.
// An empty box returns early and leaves the current load as it is.
void TF_AutRom::Edit1Exit()
{
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty())
        return;
    try {
        const bool admin = m_contexto.Direitos().administrador();
        m_romaneio = AbrirRomaneioNaPortaria(m_contexto.DM().Conexao(), t.toInt(), m_contexto.EmpresaAtual().CDEMP(),
                                             admin, m_contexto.Direitos().possui(u"ExpedioRimpressoderomaneios1"));
    } catch (const Error &e) {
        // When the opening throws, the assignment to m_romaneio never happens and the previous
        // load would still be there; limpar drops it, so that load cannot be printed under the
        // refused number.
        MensagemOK(e.message());
        limpar();
        return;
    }
    const RomaneioNaPortaria &r = *m_romaneio;
    PorNaCaixa(edSaida, r.dtsaida.date());
    // Keeps hours and minutes only: a stored 14:30:00 is shown as 14:30, which fits the box's
    // mask.
    edHora->setText(r.hrsai.left(5));
    edPlaca->setText(r.placa);
    edVeiculo->setText(r.veiculo);
    edKm->setText(QString::number(r.kmini));
    edAjudantes->setText(QString::number(r.qtdaju));
    // findData gives -1 when the load's driver is not in the list; the first entry is then
    // selected instead of leaving the combo without a selection.
    const int i = cbMotorista->findData(r.motoris);
    cbMotorista->setCurrentIndex(i < 0 ? 0 : i);
    edPeso->setText(NumeroExibido(r.pesobr, 2)); // ",0.##"
    edTotal->setText(r.totalnts.toString(2));
    edObs->setText(r.obs);
}

// Looks up loads of the current company only. The titles pair with the fields by position, so both
// lists must change together. Cancelling the lookup leaves the screen untouched.
void TF_AutRom::bt_pesqClick()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"data"_s, u"cdrom"_s, u"carro"_s, u"Conferente"_s, u"motorista"_s};
    p.titulos = {u"Data"_s, u"Romaneio"_s, u"Carro"_s, u"Conferente"_s, u"Motorista"_s};
    p.tabela = u"vPesquisaRomaneio"_s;
    p.campoRetorno = u"cdrom"_s;
    p.filtros = {{u"cdemp"_s, shell::FiltroDaConsulta::Operador::Igual, m_contexto.EmpresaAtual().CDEMP()}};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido()) {
        // setText does not emit editingFinished, so the load has to be opened by an explicit call.
        Edit1->setText(r.valor);
        Edit1Exit();
    }
}

// F2 in the number box is consumed here by returning true; other keys and events go on to the
// dialog as usual.
bool TF_AutRom::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Edit1 && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        bt_pesqClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_AutRom::ImpClick()
{
    // Both tests are needed: erasing the number leaves m_romaneio filled, because Edit1Exit
    // returns early on an empty box, and an erased number must not print the load opened before.
    if (!m_romaneio || Edit1->text().trimmed().isEmpty())
        return;
    // The corrections go into a copy, so a refused date, a missing tick or a failed printing
    // leaves m_romaneio as it was opened.
    RomaneioNaPortaria r = *m_romaneio;
    // The exit as corrected on screen goes on the papers and is stored with the authorisation.
    const QDate saida = DataDaCaixa(edSaida);
    if (!saida.isValid()) {
        MensagemOK(u"Data de saída inválida!"_s);
        edSaida->setFocus();
        return;
    }
    // The date carries no typed time, which travels apart in hrsai. startOfDay gives the first
    // valid moment of the day, even where a clock change skips midnight.
    r.dtsaida = saida.startOfDay();
    r.hrsai = edHora->text();
    // An empty box, or text that is not a whole number, becomes 0.
    r.kmini = edKm->text().trimmed().toInt();
    // The four values are matched to the structure's members by position, so this order must
    // follow its declaration.
    const EscolhaDaPortaria escolha{chkRomaneio->isChecked(), chkRequisicoes->isChecked(), chkListagem->isChecked(),
                                    chkEtiqueta->isChecked()};
    if (!escolha.alguma()) {
        MensagemOK(u"Favor selecionar um tipo de relatório a ser impresso!"_s);
        chkRomaneio->setFocus();
        return;
    }
    Session &s = m_contexto.DM().Conexao();
    // Each printout is passed as a function, which leaves ImprimirNaPortaria to decide what runs
    // and when, while the dialogs stay on this side. The functions hold this window and the
    // session by reference and must not be kept beyond this call.
    SaidasDaPortaria saidas;
    // The manifest goes to a preview, while the listing and the labels below go to Imprimir. The
    // references of an order are fetched through the inner function, one order at a time.
    saidas.manifesto = [this, &s](const RomaneioNaPortaria &rom, const QList<PedidoDoRomaneio> &pedidos) {
        m_contexto.Dialogos().Visualizar(relatorios::ManifestoDoRomaneio(
            m_contexto.Sessao().empresa, rom, pedidos, [&s](const ChaveDoPedido &p) { return ReferenciasDoPedido(s, p); },
            m_contexto.Relogio().now()));
    };
    saidas.requisicoes = requisicoes;
    saidas.listagem = [this, &s](int cdrom, int cdemp) {
        m_contexto.Dialogos().Imprimir(relatorios::LinhasDaListagemDeEmbarque(s, cdrom, cdemp), u"Listagem de Embarque"_s);
    };
    saidas.etiquetas = [this, &s](int cdrom, int cdemp) {
        m_contexto.Dialogos().Imprimir(relatorios::LinhasDasEtiquetas(s, cdrom, cdemp), u"Impressão de Etiqueta"_s);
    };
    try {
        ImprimirNaPortaria(s, r, escolha, saidas, m_contexto.Sessao().usuario);
    } catch (const Error &e) {
        // After a failure the load, the corrections and the ticks stay on screen, so the user can
        // press the button again without retyping.
        MensagemDoErro(e);
        return;
    }
    // Only the label tick is taken off after a success; the other three stay as chosen for the
    // next load.
    chkEtiqueta->setChecked(false);
    limpar();
}

// Shows the orders of the load that was opened, whatever number has been typed since. The true
// argument enables the customer button.
void TF_AutRom::DetalhesClick()
{
    if (!m_romaneio)
        return;
    TF_DetalhesRom d(m_contexto, m_romaneio->cdrom, m_romaneio->cdemp, true, this);
    d.exec();
}

// Row i of the grid shows m_pedidos[i], and both buttons find their order by the current row. The
// rows must therefore keep the list's order: sorting the grid alone would open another order's
// items or customer.
TF_DetalhesRom::TF_DetalhesRom(shell::IContextoDoMenu &contexto, int cdrom, int cdemp, bool comDetalhes, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_cdrom(cdrom), m_cdemp(cdemp)
{
    setObjectName(u"F_DetalhesRom"_s);
    setWindowTitle(u"Detalhes da Carga Nº %1"_s.arg(cdrom));
    auto *raiz = new QVBoxLayout(this);
    grade = GradeDaExpedicao(this, "DBGrid1", {u"Pedido"_s, u"Emissão"_s, u"Cliente"_s, u"Total"_s, u"Vendedor"_s,
                                               u"Peso Kg"_s, u"Pagamento"_s});
    raiz->addWidget(grade);
    m_pedidos = PedidosDoRomaneio(contexto.DM().Conexao(), cdrom, cdemp);
    grade->setRowCount(int(m_pedidos.size()));
    for (int i = 0; i < m_pedidos.size(); ++i) {
        const PedidoDoRomaneio &p = m_pedidos[i];
        // The values follow the order of the headings given to the grid above; a new column needs
        // both.
        const QStringList v{QString::number(p.chave.nrven), p.emissao.toString(u"dd/MM/yy"_s), p.cliente,
                            p.total.toString(2), p.vendedor, NumeroExibido(p.peso, 2), p.pagamento};
        for (int c = 0; c < v.size(); ++c)
            grade->setItem(i, c, CelulaDaGrade(v[c]));
    }
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    BitBtn1 = registers::BotaoDaBarra(this, barra, "BitBtn1", u"Itens"_s);
    Detalhes = registers::BotaoDaBarra(this, barra, "Detalhes", u"Detalhes"_s);
    // The gate offers the customer's information; the issued loads do not.
    Detalhes->setEnabled(comDetalhes);
    btFechar = registers::BotaoDaBarra(this, barra, "btFechar", u"Fechar"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_DetalhesRom::BitBtn1Click);
    connect(Detalhes, &QPushButton::clicked, this, &TF_DetalhesRom::DetalhesClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_DetalhesRom::BitBtn1Click()
{
    const int i = grade->currentRow();
    // The current row is -1 when nothing is selected, as in a load without orders, and the click
    // is then ignored.
    if (i < 0 || i >= m_pedidos.size())
        return;
    Tf_itensVen d(m_contexto, m_pedidos[i].chave, QuantidadeDoItem::SeparadaNoRomaneio, m_cdrom, m_cdemp, this);
    d.exec();
}

void TF_DetalhesRom::DetalhesClick()
{
    const int i = grade->currentRow();
    // A disabled button sends no click, but this method is public; the test keeps a direct call
    // from opening the customer where the window was built without that option.
    if (!Detalhes->isEnabled() || i < 0 || i >= m_pedidos.size())
        return;
    registers::AbrirInformacoesDoCliente(m_contexto, m_pedidos[i].cdcli, m_pedidos[i].empcli, this);
}

} // namespace vx::sales
