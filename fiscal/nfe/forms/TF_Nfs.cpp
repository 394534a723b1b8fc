#include "fiscal/nfe/forms/TF_Nfs.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/net/NetworkChecks.h"
#include "fiscal/nfe/codes/MotivosNFe.h"
#include "fiscal/nfe/emissao/ClassificacaoIBSCBS.h"
#include "core/shell/forms/ReciboPreenchido.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/VencimentosDaNota.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/SystemInfo.h"
#include "fiscal/nfe/emissao/CarregamentoDoPedido.h"
#include "fiscal/nfe/emissao/ItensDaTroca.h"
#include "fiscal/nfe/forms/PainelDaContingencia.h"
#include "fiscal/nfe/forms/PainelDeAcao.h"
#include "core/db/DailyLog.h"
#include "fiscal/nfe/emissao/GravacaoDaNota.h"
#include "fiscal/nfe/emissao/ReaberturaDaNota.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/ConfiguracaoDaTela.h"
#include "fiscal/nfe/forms/NfeScreens.h"
#include "fiscal/nfe/forms/ControlesDaNFe.h"
#include "fiscal/nfe/forms/DialogosDoItem.h"
#include "fiscal/nfe/forms/TF_CadCFOP.h"
#include "fiscal/nfe/forms/Tf_ImportaProdutos.h"
#include "fiscal/nfe/forms/Tf_pedseparados.h"
#include "core/shell/forms/BoletosNaTela.h"
#include "fiscal/nfse/forms/OrdemDeFabricacaoNaTela.h"
#include "fiscal/nfse/forms/Tf_DescItemNfe.h"
#include "core/db/ConnectionInfo.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/BoletosDaNota.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/emissao/EnvioDaNota.h"
#include "fiscal/nfe/emissao/ImportacaoDeItens.h"
#include "fiscal/nfe/emissao/OperacaoDaNota.h"
#include "fiscal/nfe/emissao/PreenchimentoDaNFe.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/component/WebServices.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"

#include <functional>
#include <utility>

#include <QDir>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QEventLoop>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace vx::nfe {

using controles::botao;

namespace {

QLabel *rotulo(QWidget *dono, const char *nome, const QString &texto = {})
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The observations' lines are of 70 characters: a longer one takes the lines it wraps into.
constexpr int LarguraDaObservacao = 70;

int linhasDaObservacao(const QString &linha)
{
    return std::max<int>(1, int(linha.size() + LarguraDaObservacao - 1) / LarguraDaObservacao);
}

int linhasDasObservacoes(const QStringList &linhas)
{
    int n = 0;
    for (const QString &l : linhas)
        n += linhasDaObservacao(l);
    return n;
}

// The DANFE's logo of this terminal: the one its settings file names, when
// that file is there, else the fiscal settings' own.
QString logoDoTerminal(const shell::IContextoDoMenu &contexto, const QString &daConfiguracaoFiscal)
{
    const QString terminal = contexto.CamposFiscais().Logodanfe.trimmed();
    return !terminal.isEmpty() && QFileInfo::exists(terminal) ? terminal : daConfiguracaoFiscal;
}

// A rule run over every item (a rate, a discount) that a row cannot be
// computed with leaves the items and the header as they were, and says why.
bool sobreTodosOsItens(RegrasDaNota &regras, const std::function<void()> &regra)
{
    const std::vector<ItemDaNota> itens = regras.itens;
    const CabecalhoDaNota cab = regras.cab;
    const TotaisIBSCBS totais = regras.totaisIBSCBS;
    try {
        regra();
    } catch (const Error &e) {
        regras.itens = itens;
        regras.cab = cab;
        regras.totaisIBSCBS = totais;
        MensagemDoErro(e);
        return false;
    }
    return true;
}

} // namespace

QString TF_Nfs::MensagemConsumidorFinal()
{
    return u"Você não poderá emitir Nota Fiscal Grande para consumidor final!!!"_s;
}

TF_Nfs::TF_Nfs(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto),
      m_cadastros(std::make_unique<CadastrosDaNota>(contexto.DM().ConexaoDeConsulta())),
      m_vivo(std::make_shared<TVIVoNFe>()), m_regras(*m_cadastros)
{
    setObjectName(u"F_Nfs"_s);
    setWindowTitle(u"Emissão de Nota Fiscal Eletrônica"_s);
    m_regras.relogio = &contexto.Relogio();
    m_regras.principal = &contexto.DM().Conexao();
    m_cabecalho = new CabecalhoDaNotaModel(m_regras, this);
    m_itens = new ItensDaNotaModel(m_regras, this);
    m_mapa = new QDataWidgetMapper(this);
    m_mapa->setModel(m_cabecalho);
    m_mapa->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);

    using M = CabecalhoDaNotaModel;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    DBEdit1 = editDoCabecalho("DBEdit1", M::cfop);
    lb_cfop = rotulo(this, "lb_cfop");
    DBEdit4 = editDoCabecalho("DBEdit4", M::cdcli);
    stcli = rotulo(this, "stcli");
    stcli->setToolTip(u"Informações do Cliente"_s);
    stcgc = rotulo(this, "stcgc");
    stie = rotulo(this, "stie");
    stUF = rotulo(this, "stUF");
    stend = rotulo(this, "stend");
    stcid = rotulo(this, "stcid");
    stbai = rotulo(this, "stbai");
    DBEdit7 = editDoCabecalho("DBEdit7", M::cdtrs);
    SpeedButton2 = botao(this, "SpeedButton2", u"F3"_s);
    SpeedButton3 = botao(this, "SpeedButton3", u"F4"_s);
    SpeedButton4 = botao(this, "SpeedButton4", u"F2"_s);
    SpeedButton11 = botao(this, "SpeedButton11", u"Transferência"_s);
    // The unit-price column's button: a discount spread over every item's price.
    DBGrid1EditButton = botao(this, "DBGrid1EditButton", u"Desconto geral"_s);
    DBGrid1EditButton->setToolTip(u"Desconto geral nos itens"_s);
    SpeedButton11->setToolTip(u"Itens para Transferência"_s);
    cbnota = new QComboBox(this);
    cbnota->setObjectName(u"cbnota"_s);
    btnconsultar = botao(this, "btnconsultar", u"Consultar"_s);
    // The carrier's name, CNPJ/CPF, IE, state and city, as its register holds them.
    DBEdit8 = controles::campo(this, "DBEdit8");
    DBEdit9 = controles::campo(this, "DBEdit9");
    DBEdit11 = controles::campo(this, "DBEdit11");
    DBEdit13 = controles::campo(this, "DBEdit13");
    DBEdit14 = controles::campo(this, "DBEdit14");
    for (QLineEdit *e : {DBEdit8, DBEdit9, DBEdit11, DBEdit13, DBEdit14})
        e->setReadOnly(true);
    DBEdit2 = editDoCabecalho("DBEdit2", M::numof);
    SpeedButton5 = botao(this, "SpeedButton5", u"?"_s);
    SpeedButton9 = botao(this, "SpeedButton9", u"$"_s);
    SpeedButton9->setToolTip(u"Previsão das Parcelas da Nota"_s);
    // Read again at each drop-down: a condition or a bank registered while
    // this window stays open (it is a tab) is offered without reopening it.
    auto *parcelamentos = new ui::ListaAoAbrir(this);
    parcelamentos->antes = [this] { lerParcelamentos(); };
    cbParcelamento = parcelamentos;
    cbParcelamento->setObjectName(u"cbParcelamento"_s);
    cbfinalidade = new QComboBox(this);
    cbfinalidade->setObjectName(u"cbfinalidade"_s);
    cbfinalidade->addItems({u"1-Normal"_s, u"2-Complementar"_s, u"3-de Ajuste"_s, u"4-Devolução"_s, u"5-Crédito"_s,
                            u"6-Débito"_s});
    cbtiponfe = new QComboBox(this);
    cbtiponfe->setObjectName(u"cbtiponfe"_s);
    cbtiponfe->addItems({u"1 - Normal - emissão normal;"_s, u"2 - Contingência FS-IA;"_s, u"3 - Contingência SCAN;"_s,
                         u"4 - Contingência DPEC;"_s, u"5 - Contingência FS-DA;"_s});
    chkFornDoSimples = new QCheckBox(u"Fornecedor é do Simples"_s, this);
    chkFornDoSimples->setObjectName(u"chkFornDoSimples"_s);
    chkFornDoSimples->hide();
    pnlFisco = new QWidget(this);
    pnlFisco->setObjectName(u"pnlFisco"_s);
    edtXCampo = controles::campo(pnlFisco, "edtXCampo");
    edtXTexto = controles::campo(pnlFisco, "edtXTexto");
    edtNFRef = controles::campo(pnlFisco, "edtNFRef");
    {
        // One line, so that the items keep their rows while it shows.
        auto *fisco = new QHBoxLayout(pnlFisco);
        fisco->setContentsMargins(0, 0, 0, 0);
        for (const auto &[titulo, campo] : {std::pair{u"Campo"_s, edtXCampo}, std::pair{u"Texto"_s, edtXTexto},
                                            std::pair{u"NF. REF.:"_s, edtNFRef}}) {
            auto *rotuloDoCampo = new QLabel(titulo, pnlFisco);
            rotuloDoCampo->setBuddy(campo);
            fisco->addWidget(rotuloDoCampo);
            fisco->addWidget(campo, campo == edtXTexto ? 2 : 1);
        }
        // Shown with the referenced invoice, for a return.
        fisco->addWidget(chkFornDoSimples);
    }
    pnlFisco->hide();
    DBComboBox2 = new QComboBox(this);
    DBComboBox2->setObjectName(u"DBComboBox2"_s);
    DBComboBox2->addItems({u"CIF"_s, u"FOB"_s});
    DBEdit15 = editDoCabecalho("DBEdit15", M::vlfre);
    DBEdit22 = editDoCabecalho("DBEdit22", M::vldes);
    DBEdit12 = editDoCabecalho("DBEdit12", M::vldesCamb);
    DBEdit31 = editDoCabecalho("DBEdit31", M::vlDescICMS);
    DBEdit34 = editDoCabecalho("DBEdit34", M::percDescICMS);
    DBEdit32 = editDoCabecalho("DBEdit32", M::vlDescPIS);
    DBEdit33 = editDoCabecalho("DBEdit33", M::percDescPIS);
    DBEdit36 = editDoCabecalho("DBEdit36", M::vlDescCOFINS);
    DBEdit35 = editDoCabecalho("DBEdit35", M::percDescCOFINS);
    chkabaterBc = new QCheckBox(u"Abater da BC"_s, this);
    chkabaterBc->setObjectName(u"chkabaterBc"_s);
    cbipi = new QCheckBox(u"Pis/Cofins"_s, this);
    cbipi->setObjectName(u"cbipi"_s);
    DBEdit21 = editDoCabecalho("DBEdit21", M::vlpro, true);
    DBEdit23 = editDoCabecalho("DBEdit23", M::CatotalNota, true);
    DBEdit24 = editDoCabecalho("DBEdit24", M::base, true);
    DBEdit25 = editDoCabecalho("DBEdit25", M::icms, true);
    DBEdit26 = editDoCabecalho("DBEdit26", M::basesu, true);
    DBEdit27 = editDoCabecalho("DBEdit27", M::icmssu, true);
    DBEdit30 = editDoCabecalho("DBEdit30", M::vlipi);
    DBEdit17 = editDoCabecalho("DBEdit17", M::peso);
    DBEdit3 = editDoCabecalho("DBEdit3", M::emis);
    DBEdit5 = editDoCabecalho("DBEdit5", M::dtsai);
    for (QLineEdit *data : {DBEdit3, DBEdit5})
        data->setInputMask(u"00/00/0000;_"_s);
    DBEdit6 = editDoCabecalho("DBEdit6", M::hrsai);
    // No mask here: an exit time left blank stays blank, never ":".
    DBEdit6->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,2}:?[0-9]{0,2}"_s), DBEdit6));
    DBEdit6->setMaxLength(5);
    // Four digits typed are the hours and minutes, as the field's "##:##"
    // gives them (the invoice recorded "1015" as its exit time).
    connect(DBEdit6, &QLineEdit::editingFinished, this, [this] {
        const QString t = DBEdit6->text().trimmed();
        if (t.size() == 4 && !t.contains(u':'))
            DBEdit6->setText(t.left(2) + u':' + t.mid(2));
    });
    DBEdit37 = editDoCabecalho("DBEdit37", M::placa);
    DBEdit18 = editDoCabecalho("DBEdit18", M::vlseg);
    DBEdit19 = editDoCabecalho("DBEdit19", M::vldesp);
    DBEdit20 = editDoCabecalho("DBEdit20", M::qtvol);
    DBEdit16 = editDoCabecalho("DBEdit16", M::especie);
    DBEdit38 = editDoCabecalho("DBEdit38", M::marca);
    DBEdit10 = editDoCabecalho("DBEdit10", M::vldescPisCofins, true);
    // A text field takes what its field of the invoice holds: a longer one
    // went past the register's columns and the NF-e's.
    for (const auto &[campo, tamanho] : {std::pair{DBEdit1, 5}, std::pair{DBEdit37, 10}, std::pair{DBEdit16, 40},
                                         std::pair{DBEdit38, 40}, std::pair{DBEdit2, 10}, std::pair{edtNFRef, 120}})
        campo->setMaxLength(tamanho);
    // What is typed here reaches the invoice when the field is left; the
    // header's calculated fields follow it ("Total NF" takes the expenses)
    // and the fields show what the invoice holds.
    for (QLineEdit *e :
         {DBEdit3, DBEdit5, DBEdit6, DBEdit37, DBEdit17, DBEdit18, DBEdit19, DBEdit20, DBEdit16, DBEdit38})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            m_mapa->submit();
            m_regras.CalcularCamposDoCabecalho();
            mostrarCabecalho();
        });
    edtTotalIBS = new QLineEdit(u"0,00"_s, this);
    edtTotalIBS->setObjectName(u"edtTotalIBS"_s);
    edtTotalCBS = new QLineEdit(u"0,00"_s, this);
    edtTotalCBS->setObjectName(u"edtTotalCBS"_s);
    edtBcIbcCbs = new QLineEdit(u"0,00"_s, this);
    edtBcIbcCbs->setObjectName(u"edtBcIbcCbs"_s);
    for (QLineEdit *e : {edtTotalIBS, edtTotalCBS, edtBcIbcCbs})
        e->setReadOnly(true);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    auto *portadores = new ui::ListaAoAbrir(this);
    portadores->antes = [this] { lerPortadores(); };
    cbpor = portadores;
    cbpor->setObjectName(u"cbpor"_s);
    SpeedButton6 = botao(this, "SpeedButton6", u"+"_s);
    SpeedButton6->setToolTip(u"Incluir Item"_s);
    SpeedButton7 = botao(this, "SpeedButton7", u"-"_s);
    Button1 = botao(this, "Button1", u"F9"_s);
    BitBtn3 = botao(this, "BitBtn3", u"Fechar"_s);
    btnConcluir = botao(this, "btnConcluir", u"Concluir"_s);
    BitBtn1 = botao(this, "BitBtn1", u"Novo"_s);
    SpeedButton12 = botao(this, "SpeedButton12", u"F5 - Pedidos"_s);
    btnenv = botao(this, "btnenv", u"Enviar Nota Para Sefaz "_s);
    btnenv->setEnabled(false);
    SpeedButton13 = botao(this, "SpeedButton13", u"Status"_s);
    SpeedButton13->setToolTip(u"Consultar status do serviço"_s);
    CheckBox2 = new QCheckBox(this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setToolTip(u"Marcar para Não Imprimir data de saída"_s);
    chkrefereciarID = new QCheckBox(u"Referenciar ID"_s, this);
    chkrefereciarID->setObjectName(u"chkrefereciarID"_s);
    SpeedButton10 = botao(this, "SpeedButton10", u"Importar"_s);
    SpeedButton10->setToolTip(u"Importar Itens da Nota"_s);
    SpeedButton8 = botao(this, "SpeedButton8", u"++"_s);
    SpeedButton1 = botao(this, "SpeedButton1", u"Peso"_s);
    SpeedButton1->setToolTip(u"Peso Bruto dos itens"_s);
    SpeedButton55 = botao(this, "SpeedButton55", u"Volumes"_s);
    SpeedButton55->setToolTip(u"Volumes dos itens"_s);
    CheckBox4 = new QCheckBox(u"Importar itens da transferência"_s, this);
    CheckBox4->setObjectName(u"CheckBox4"_s);
    CheckBox1 = new QCheckBox(u"Itens de Entrada da Troca"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox5 = new QCheckBox(u"Itens de acerto"_s, this);
    CheckBox5->setObjectName(u"CheckBox5"_s);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        // An exchange order is loaded again with the side now chosen.
        m_regras.estado.itensDeEntradaDaTroca = CheckBox1->isChecked();
        m_pedidoTratado.clear();
        Edit1Exit();
    });
    Panel8 = new PainelDeAcao(u"IBS/CBS"_s, this);
    Panel8->setObjectName(u"Panel8"_s);
    Panel8->setToolTip(u"Classificação IBS/CBS dos itens"_s);
    btnDecImport = botao(this, "btnDecImport", u"DI"_s);
    btnDecImport->setToolTip(u"Informações da Declaração de Importação"_s);
    status = rotulo(this, "status", u"NFe 4.00"_s);
    pnlContingencia = new PainelDaContingencia(m_contexto, this, DocumentosEmContingencia::NFe);
    // What the queue authorised gets its DANFE and mail as a send from here would.
    pnlContingencia->AoAutorizar = [this](int autocod) {
        const EmailDaNota::Entrega e = EmailDaNota::EntregarAutorizadaPelaFila(
            m_contexto.DM(), m_contexto.DM().Conexao(), autocod, m_contexto.Sessao().fantasia,
            logoDoTerminal(m_contexto, Fiscal.LogoMarca));
        status->setText(e.mensagem);
        if (e.falhou)
            MostraMensagem(e.mensagem, u"Aviso"_s);
    };
    lbtotalped = rotulo(this, "lbtotalped", u"0,00"_s);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_itens);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // The description is what the rows are read by: forty of its capitals,
    // digits and marks show whole (the header keeps a width set once).
    DBGrid1->setColumnWidth(ItensDaNotaModel::deitem,
                            DBGrid1->fontMetrics().horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789,.-"_s) + 12);
    DBGrid1->installEventFilter(this);
    // The cells' editors are watched for Tab as they are made.
    DBGrid1->viewport()->installEventFilter(this);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(u"Memo2"_s);
    Memo2->setReadOnly(true);
    // Three lines of its own under the grid: shown as the cursor reaches a
    // description, it would otherwise take the grid's rows.
    Memo2->setFixedHeight(3 * Memo2->fontMetrics().lineSpacing()
                          + 2 * (Memo2->frameWidth() + int(Memo2->document()->documentMargin())) + 2);
    Memo2->hide();
    Memo2->installEventFilter(this);
    memObsNota = new QPlainTextEdit(this);
    memObsNota->setObjectName(u"memObsNota"_s);
    memObsNota->installEventFilter(this);
    connect(memObsNota, &QPlainTextEdit::textChanged, this, &TF_Nfs::memObsNotaKeyPress);
    mmEmailMsg = new QPlainTextEdit(this);
    mmEmailMsg->setObjectName(u"mmEmailMsg"_s);
    mmEmailMsg->setPlaceholderText(u"Mensagem do e-mail"_s);
    mmEmailMsg->setToolTip(u"Mensagem do e-mail"_s);

    auto *cabecalho = new QGridLayout;
    int linha = 0;
    // Four pairs to a row keep the window within a 1366-pixel screen and
    // leave the items grid most of its height; the labels that show what
    // was read (the customer's name, address, city) take the room there is
    // instead of widening the window.
    constexpr int ParesPorLinha = 4;
    const auto semAlargar = [](QWidget *w) {
        auto *l = qobject_cast<QLabel *>(w);
        if (!l)
            return;
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
        l->setMinimumWidth(std::max(40, l->minimumWidth()));
    };
    const auto par = [&](const QString &titulo, QWidget *a, QWidget *b = nullptr) -> QLabel * {
        const int l = linha / ParesPorLinha;
        const int c = (linha % ParesPorLinha) * 3;
        ++linha;
        // The pair's controls share one cell, so that a wide second control
        // of one row and a wide first one of another do not both widen the
        // header; controls without a title take its room too.
        QLabel *rotuloDoPar = titulo.isEmpty() ? nullptr : new QLabel(titulo, this);
        if (rotuloDoPar)
            cabecalho->addWidget(rotuloDoPar, l, c);
        auto *controlesDoPar = new QHBoxLayout;
        controlesDoPar->addWidget(a, 1);
        semAlargar(a);
        if (b) {
            semAlargar(b);
            const QSizePolicy::Policy p = b->sizePolicy().horizontalPolicy();
            controlesDoPar->addWidget(b, p == QSizePolicy::Ignored || (p & QSizePolicy::ExpandFlag) ? 1 : 0);
        }
        const int inicio = rotuloDoPar ? c + 1 : c;
        cabecalho->addLayout(controlesDoPar, l, inicio, 1, c + 3 - inicio);
        return rotuloDoPar;
    };
    // A list as narrow as a few characters: its longest entry (the
    // emission types) would widen its column of the header, and the
    // opened list shows every entry whole.
    for (QComboBox *lista : {cbnota, cbParcelamento, cbfinalidade, cbtiponfe, DBComboBox2, cbempcad, cbpor}) {
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(8);
    }
    // The buttons of a key ("F2", "?") as narrow as their text.
    for (QPushButton *tecla : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton9})
        tecla->setMaximumWidth(tecla->fontMetrics().horizontalAdvance(tecla->text()) + 24);
    // The customer's CNPJ is read whole.
    stcgc->setMinimumWidth(stcgc->fontMetrics().horizontalAdvance(u"00.000.000/0000-00"_s) + 4);
    // The observations hold eight lines: the memo shows them all (it counts
    // a line as shown when it ends above its last pixel, within its
    // margins), the items grid takes the rest of the height.
    const int oitoLinhas = qCeil(8 * QFontMetricsF(memObsNota->font()).lineSpacing()
                                 + 2 * (memObsNota->frameWidth() + memObsNota->document()->documentMargin()))
        + 1;
    for (QPlainTextEdit *memo : {memObsNota, mmEmailMsg})
        memo->setFixedHeight(oitoLinhas);
    // The status line's long messages do not widen the window either.
    status->setSizePolicy(QSizePolicy::Ignored, status->sizePolicy().verticalPolicy());
    status->setMinimumWidth(120);
    par(u"Pedido"_s, Edit1, SpeedButton12);
    Label51 = par(u"Nota Fiscal"_s, cbnota, btnconsultar);
    Label51->setObjectName(u"Label51"_s);
    auto *operacao = new QWidget(this);
    auto *operacaoLinha = new QHBoxLayout(operacao);
    operacaoLinha->setContentsMargins(0, 0, 0, 0);
    operacaoLinha->addWidget(DBEdit1, 1);
    operacaoLinha->addWidget(SpeedButton4);
    par(u"CFOP"_s, operacao, lb_cfop);
    par(u"Emissão / Saída"_s, DBEdit3, DBEdit5);
    par(u"Hora saída / Placa"_s, DBEdit6, DBEdit37);
    par(u"Cliente"_s, DBEdit4, SpeedButton2);
    par(QString(), stcli);
    par(u"CNPJ/CPF"_s, stcgc, stie);
    par(u"UF"_s, stUF, stcid);
    par(u"Endereço"_s, stend, stbai);
    par(u"Transportadora"_s, DBEdit7, SpeedButton3);
    par(u"Nome"_s, DBEdit8, DBEdit9);
    par(u"IE / UF"_s, DBEdit11, DBEdit13);
    par(u"Cidade"_s, DBEdit14);
    par(u"O.F"_s, DBEdit2, SpeedButton5);
    par(u"Parcelamento"_s, cbParcelamento, SpeedButton9);
    par(u"Finalidade"_s, cbfinalidade);
    par(u"Tipo"_s, cbtiponfe, chkrefereciarID);
    par(u"Sem data de saída"_s, CheckBox2);
    par(u"Frete"_s, DBComboBox2, DBEdit15);
    par(u"Desconto"_s, DBEdit22);
    par(u"Desc. Câmbio"_s, DBEdit12);
    par(u"Desc. ICMS"_s, DBEdit31, DBEdit34);
    par(u"Desc. PIS"_s, DBEdit32, DBEdit33);
    par(u"Desc. COFINS"_s, DBEdit36, DBEdit35);
    par(QString(), chkabaterBc, cbipi);
    par(u"Desc. Pis/Cofins"_s, DBEdit10);
    par(u"Produtos"_s, DBEdit21);
    par(u"Total NF"_s, DBEdit23);
    par(u"Base ICMS"_s, DBEdit24, DBEdit25);
    par(u"Base ST"_s, DBEdit26, DBEdit27);
    par(u"IPI"_s, DBEdit30);
    par(u"Peso"_s, DBEdit17, SpeedButton1);
    par(u"Volumes"_s, DBEdit20, SpeedButton55);
    par(u"Espécie / Marca"_s, DBEdit16, DBEdit38);
    par(u"Seguro / Despesas"_s, DBEdit18, DBEdit19);
    par(u"Importar"_s, SpeedButton10, SpeedButton8);
    par(QString(), CheckBox4);
    par(QString(), CheckBox1, CheckBox5);
    par(u"IBS / CBS"_s, edtTotalIBS, edtTotalCBS);
    par(u"Base IBS/CBS"_s, edtBcIbcCbs);
    Label13 = par(u"Empresa do Pedido:"_s, cbempcad);
    Label13->setObjectName(u"Label13"_s);
    Label13->setAutoFillBackground(true);
    par(u"Banco ou Portador"_s, cbpor);
    auto *botoes = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton6), static_cast<QWidget *>(SpeedButton7),
                       static_cast<QWidget *>(SpeedButton11), static_cast<QWidget *>(DBGrid1EditButton),
                       static_cast<QWidget *>(Button1), static_cast<QWidget *>(Panel8), static_cast<QWidget *>(btnDecImport), static_cast<QWidget *>(lbtotalped),
                       static_cast<QWidget *>(pnlContingencia),
                       static_cast<QWidget *>(SpeedButton13),
                       static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(btnConcluir),
                       static_cast<QWidget *>(btnenv), static_cast<QWidget *>(BitBtn3)})
        botoes->addWidget(w);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cabecalho);
    raiz->addWidget(pnlFisco);
    // The status line has a row of its own: its messages are read whole,
    // never cut by the buttons beside them.
    raiz->addWidget(status);
    raiz->addLayout(botoes);
    raiz->addWidget(DBGrid1, 1);
    raiz->addWidget(Memo2);
    auto *memos = new QHBoxLayout;
    memos->addWidget(memObsNota, 2);
    memos->addWidget(mmEmailMsg, 1);
    raiz->addLayout(memos);
    // The theme's colours: the screen on its background, the status line on
    // its secondary colour, the grid's titles as every grid of the program.
    const TStyles &tema = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    if (tema.SecondaryColor.isValid()) {
        ui::controles::pintarFundo(status, tema.SecondaryColor);
        QPalette letras = status->palette();
        letras.setColor(QPalette::WindowText, Qt::white);
        status->setPalette(letras);
    }
    AplicaEstiloNasGrades(this);
    // The grid style writes the grid's own sheet: the selection goes on it.
    DBGrid1->setStyleSheet(DBGrid1->styleSheet() + u" QTableView::item:selected { background: navy; color: white; }"_s);

    connect(DBEdit4, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit4Exit);
    connect(DBEdit7, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit7Exit);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_Nfs::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_Nfs::SpeedButton3Click);
    connect(DBEdit2, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit2Exit);
    connect(SpeedButton5, &QPushButton::clicked, this, &TF_Nfs::SpeedButton5Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TF_Nfs::SpeedButton9Click);
    connect(cbParcelamento, &QComboBox::activated, this, &TF_Nfs::cbParcelamentoExit);
    connect(cbfinalidade, &QComboBox::currentIndexChanged, this, &TF_Nfs::cbfinalidadeChange);
    DBEdit4->installEventFilter(this);
    DBEdit7->installEventFilter(this);
    cbempcad->installEventFilter(this);
    connect(DBEdit22, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit22Exit);
    connect(DBEdit15, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit15Exit);
    connect(DBEdit12, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit12Exit);
    connect(DBEdit31, &QLineEdit::editingFinished, this, [this] { DBEditDescontoExit(TributoDescontado::ICMS, false); });
    connect(DBEdit32, &QLineEdit::editingFinished, this, [this] { DBEditDescontoExit(TributoDescontado::PIS, false); });
    connect(DBEdit36, &QLineEdit::editingFinished, this,
            [this] { DBEditDescontoExit(TributoDescontado::COFINS, false); });
    connect(DBEdit34, &QLineEdit::editingFinished, this, [this] { DBEditDescontoExit(TributoDescontado::ICMS, true); });
    connect(DBEdit33, &QLineEdit::editingFinished, this, [this] { DBEditDescontoExit(TributoDescontado::PIS, true); });
    connect(DBEdit35, &QLineEdit::editingFinished, this,
            [this] { DBEditDescontoExit(TributoDescontado::COFINS, true); });
    connect(DBEdit30, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit30Exit);
    DBEdit30->installEventFilter(this);
    DBEdit23->installEventFilter(this);
    connect(DBEdit1, &QLineEdit::editingFinished, this, &TF_Nfs::DBEdit1Exit);
    connect(SpeedButton4, &QPushButton::clicked, this, &TF_Nfs::SpeedButton4Click);
    connect(btnconsultar, &QPushButton::clicked, this, &TF_Nfs::btnconsultarClick);
    connect(SpeedButton11, &QPushButton::clicked, this, &TF_Nfs::SpeedButton11Click);
    connect(DBGrid1EditButton, &QPushButton::clicked, this, &TF_Nfs::DBGrid1EditButtonClick);
    cbnota->installEventFilter(this);
    DBEdit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &t) { m_regras.estado.edit1 = t; });
    connect(Edit1, &QLineEdit::textEdited, this, [this] { m_pedidoTratado.clear(); });
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_Nfs::Edit1Exit);
    connect(chkabaterBc, &QCheckBox::clicked, this, &TF_Nfs::chkabaterBcClick);
    connect(cbipi, &QCheckBox::toggled, this, [this](bool marcado) { m_regras.estado.pisCofins = marcado; });
    connect(DBComboBox2, &QComboBox::currentTextChanged, this, &TF_Nfs::DBComboBox2Change);
    connect(cbpor, &QComboBox::activated, this, &TF_Nfs::cbporExit);
    connect(cbempcad, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { m_regras.estado.empresaDoPedido = t.trimmed().toInt(); });
    connect(SpeedButton6, &QPushButton::clicked, this, &TF_Nfs::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TF_Nfs::SpeedButton7Click);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Clicked from a cell being typed, the cell is put down as the
        // button takes the keys: a value refused there fills nothing (the
        // value the cell had went over the other rows).
        if (!std::exchange(m_f9DeValorRecusado, false))
            Button1Click();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        m_f9DeValorRecusado = agora == Button1 && antes && antes->parent() == DBGrid1->viewport()
                              && m_itens->recusouOUltimoValor();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
    connect(btnConcluir, &QPushButton::clicked, this, &TF_Nfs::btnConcluirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Nfs::BitBtn1Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TF_Nfs::SpeedButton12Click);
    connect(btnenv, &QPushButton::clicked, this, &TF_Nfs::btnenvClick);
    connect(SpeedButton10, &QPushButton::clicked, this, &TF_Nfs::SpeedButton10Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TF_Nfs::SpeedButton8Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Nfs::SpeedButton1Click);
    connect(SpeedButton55, &QPushButton::clicked, this, &TF_Nfs::SpeedButton55Click);
    connect(SpeedButton13, &QPushButton::clicked, this, &TF_Nfs::ConsultarStatusDoServico);
    connect(chkrefereciarID, &QCheckBox::clicked, this, &TF_Nfs::chkrefereciarIDClick);
    Edit1->installEventFilter(this);
    connect(Panel8, &PainelDeAcao::clicked, this, &TF_Nfs::Panel8Click);
    connect(btnDecImport, &QPushButton::clicked, this, &TF_Nfs::btnDecImportClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TF_Nfs::dsitsDataChange);
    // Leaving the row whose code is being typed gives it up, as a row being inserted is.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                if (anterior.isValid() && atual.row() != anterior.row() && m_itens->ehLinhaNova(anterior.row()))
                    m_itens->soltarLinhaNova();
            });
    // The keys leaving the grid for another control of the screen give up
    // the blank row too, as a row inserted and left untouched is; a box or
    // a dialog over the screen leaves it.
    m_focoForaDaGrade = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && agora->window() == window() && agora != DBGrid1 && !DBGrid1->isAncestorOf(agora)
            && m_itens->linhaNovaEmBranco())
            m_itens->soltarLinhaNova();
    });
    // A cell put down posts its row, which resets the items under the
    // cell's editor: the grid keeps that cell and, when it had them, the keys.
    struct Celula
    {
        int linha = -1, coluna = -1;
        bool foco = false;
    };
    auto antes = std::make_shared<Celula>();
    connect(m_itens, &QAbstractItemModel::modelAboutToBeReset, this, [this, antes] {
        const QModelIndex atual = DBGrid1->currentIndex();
        *antes = {atual.row(), atual.column(), DBGrid1->hasFocus() || DBGrid1->isAncestorOf(QApplication::focusWidget())};
    });
    connect(m_itens, &QAbstractItemModel::modelReset, this, [this, antes] {
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TF_Nfs::dsitsDataChange,
                Qt::UniqueConnection);
        // A posted row changes the totals the header shows.
        mostrarCabecalho();
        if (antes->linha >= 0 && antes->linha < m_itens->rowCount())
            DBGrid1->setCurrentIndex(m_itens->index(antes->linha, antes->coluna));
        if (antes->foco)
            DBGrid1->setFocus();
    });

    using M2 = ItensDaNotaModel;
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit8, DBEdit9, DBEdit11, DBEdit13, DBEdit14, edtXCampo, edtXTexto, edtNFRef})
        // Enter on "Pedido" moves on and asks for the order again, even
        // the one shown: the exit runs once, after the move, so that where
        // it puts the focus stands.
        .enterFaz(Edit1,
                  [this] {
                      m_pedidoTratado.clear();
                      {
                          const QSignalBlocker semSaida(Edit1);
                          ui::AvancarFoco(Edit1);
                      }
                      Edit1Exit();
                      return false;
                  })
        .colunasDecimais(DBGrid1, {M2::qtde, M2::preco, M2::picms, M2::AliqIPI, M2::peso});
    // A point typed in a number of the header is its comma, as in the grid.
    for (QLineEdit *e : {DBEdit15, DBEdit22, DBEdit12, DBEdit31, DBEdit34, DBEdit32, DBEdit33, DBEdit36, DBEdit35,
                         DBEdit30, DBEdit17, DBEdit18, DBEdit19, DBEdit20})
        ui::TeclasDaTela::de(this).decimal(e);

    m_contexto.HabilitarItem(ItemDoMenu(), false);
    // Read before the first new invoice writes it, so what was kept stays.
    LerMensagemDoEmail();
    FormShow();
    verificarContingencia();
}

void TF_Nfs::verificarContingencia()
{
    QList<NotaEmContingencia> pendentes;
    try {
        pendentes = TDMEnvioDeNotaFiscal(m_contexto.DM().Conexao(), *m_vivo, m_contexto.EmpresaAtual(),
                                         m_contexto.ConfigAtual(), TerminalFiscal(), m_contexto.Relogio())
                        .Pendentes(DocumentosEmContingencia::NFe);
    } catch (const std::exception &e) {
        GravaLogDiarioSeguro(u"TF_Nfs > Contingencia"_s, u"Erro ao ler as NF-e em contingência"_s, &e);
        return;
    }
    pnlContingencia->Atualizar(pendentes);
    if (pendentes.isEmpty() || pnlContingencia->Iniciada())
        return;
    const QString schemas = Fiscal.PastaSchemas.trimmed();
    const QString ca = arquivoCA;
    pnlContingencia->setPrepararComponente([schemas, ca](TVIVoNFe &c) {
        if (!ca.isEmpty())
            c.Configuracoes().WebServices().setArquivoCA(ca);
        if (!schemas.isEmpty())
            c.Configuracoes().Arquivos().setPathSchemas(schemas);
    });
    // The first try waits an interval: what was just issued offline is
    // sent again by the clerk or by the queue, not by both at once.
    pnlContingencia->Iniciar(60000, false);
}

TF_Nfs::~TF_Nfs()
{
    // Put down now, a cell's value would post its row into a screen being freed.
    descartarCelulaEmEdicao();
    // The focus moves as the window goes, when the rows are gone.
    disconnect(m_focoForaDaGrade);
    // A picker still open goes with the screen; it has nothing to hand back then.
    disconnect(m_seletorAberto);
    // The message typed since the last new invoice is kept too.
    try {
        GravarMensagemDoEmail();
    } catch (const std::exception &e) {
        GravaLogDiarioSeguro(u"TF_Nfs > Mensagem do e-mail"_s, u"Erro ao guardar a mensagem do e-mail"_s, &e);
    }
    controles::desligarDosFilhos(this);
    m_regras.pendencias.LimparPendencias();
    // Unsaved edits and pending changes go with the screen; the menu entry comes back.
    m_contexto.HabilitarItem(ItemDoMenu(), true);
}

void TF_Nfs::closeEvent(QCloseEvent *evento)
{
    // Closed while a document is on its way, its outcome would never be
    // told nor its paper printed: the screen waits for the end.
    if (m_enviando) {
        evento->ignore();
        return;
    }
    // Closing discards the unsaved edits, the cell being typed too: put
    // down as the window hides, it would write the product register.
    descartarCelulaEmEdicao();
    QWidget::closeEvent(evento);
}

void TF_Nfs::descartarCelulaEmEdicao()
{
    const QModelIndex celula = DBGrid1->currentIndex();
    QWidget *editor = celula.isValid() ? DBGrid1->indexWidget(celula) : nullptr;
    if (!editor)
        return;
    // As Esc does; the grid takes the keys back without being entered again.
    m_descartandoCelula = true;
    emit DBGrid1->itemDelegateForIndex(celula)->closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_descartandoCelula = false;
}

QLineEdit *TF_Nfs::editDoCabecalho(const char *nome, int coluna, bool somenteLeitura)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    m_mapa->addMapping(e, coluna);
    // Enter moves on, as in every edit of the screen.
    ui::TeclasDaTela::de(this).enterAvanca({e});
    return e;
}

void TF_Nfs::mostrarCabecalho()
{
    m_cabecalho->atualizar();
    m_mapa->setCurrentIndex(0);
    m_mapa->revert();
    const auto &q = m_regras.quadro;
    stcli->setText(q.stcli);
    stcgc->setText(q.stcgc);
    stie->setText(q.stie);
    stUF->setText(q.stUF);
    stend->setText(q.stend);
    stcid->setText(q.stcid);
    stbai->setText(q.stbai);
    edtTotalIBS->setText(FormatarValor(m_regras.totaisIBSCBS.ibs, 2, 2));
    edtTotalCBS->setText(FormatarValor(m_regras.totaisIBSCBS.cbs, 2, 2));
    edtBcIbcCbs->setText(FormatarValor(m_regras.totaisIBSCBS.base, 2, 2));
    DBComboBox2->blockSignals(true);
    DBComboBox2->setCurrentText(m_regras.cab.tpfre.trimmed());
    DBComboBox2->blockSignals(false);
}

void TF_Nfs::depoisDasRegras()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    m_itens->atualizar();
    if (atual.isValid() && atual.row() < m_itens->rowCount())
        DBGrid1->setCurrentIndex(m_itens->index(atual.row(), atual.column()));
    mostrarCabecalho();
}

void TF_Nfs::FormShow()
{
    IniciarNovaNota();
    // The sale the counter opened the screen for stays in the order field.
    if (const QString pedido = property("Pedido").toString(); !pedido.isEmpty() && pedido != u"0"_s)
        Edit1->setText(pedido);
    cbempcad->clear();
    for (const int e : m_cadastros->Empresas())
        cbempcad->addItem(QString::number(e));
    cbempcad->setCurrentText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    m_regras.estado.empresaDoPedido = m_contexto.EmpresaAtual().CDEMP();
    Edit1->setFocus();
}

void TF_Nfs::PrepararNovaNota()
{
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    m_regras.empresa = empresa;
    m_regras.icmsPartConfig = m_contexto.ConfigAtual().ICMSPART();
    m_regras.consumidorConfig = m_contexto.ConfigAtual().CODCONS();
    m_regras.cliente = TT_CLI();
    m_regras.cfop = TT_CFOP();
    m_regras.entrega = TT_ENDENT();
    m_regras.venda = TT_VENDAS();
    m_regras.totalDoPedido = Currency();
    m_regras.quadro = {};
    // Who opened the screen (the sales counter's tag) outlives every new invoice.
    const int tagTela = m_regras.estado.tagTela;
    m_regras.estado = EstadoDaTela();
    m_regras.estado.tagTela = tagTela;
    m_regras.estado.empresaDoPedido = empresa.CDEMP();
    m_regras.itens.clear();
    m_regras.pendencias.LimparPendencias();
    m_cadastros->EsquecerTudo();
    MemTabDI.linhas.clear();
    T_DI = TT_DI();
    m_regras.totaisIBSCBS = {};
    m_regras.cab = CabecalhoDaNota();
    // The shop's day, as the document states its moments.
    const QDate hoje = dfe::FusoHorario::NaUF(empresa.ESTEMP(), m_contexto.Relogio().now()).date();
    m_regras.cab.cdemp = empresa.CDEMP();
    m_regras.cab.emis = QDateTime(hoje, QTime());
    m_regras.cab.dtsai = m_regras.cab.emis;
    m_regras.cab.tpfre = u"CIF"_s;
    m_regras.cab.serie = empresa.SERIENFE();
    m_regras.cab.modelo = QString::number(empresa.MODELO());
    Edit1->clear();
    m_pedidoTratado.clear();
    Edit1->setEnabled(true);
    cbnota->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{Label51, cbnota, btnconsultar})
        w->hide();
    chkabaterBc->setChecked(false);
    cbipi->setChecked(false);
    Memo2->hide();
    Memo2->clear();
    memObsNota->clear();
    lb_cfop->setText(u"..."_s);
    btnConcluir->setEnabled(true);
    btnenv->setEnabled(false);
    CheckBox2->setChecked(false);
    chkrefereciarID->setChecked(false);
    cbParcelamento->setEnabled(true);
    edtXCampo->clear();
    edtXTexto->clear();
    edtNFRef->clear();
    chkFornDoSimples->hide();
    cbfinalidade->setCurrentIndex(0);
    cbtiponfe->setCurrentIndex(0);
    pnlFisco->hide();
    cbParcelamento->clear();
    lerParcelamentos();
    cbParcelamento->setCurrentIndex(-1);
    // The emitter's city code; empty when the register lacks the city.
    cdufemit.clear();
    cdmunemit.clear();
    {
        auto cidade = m_contexto.DM().ConexaoDeConsulta().exec(u"SELECT IBGE FROM T_CID WHERE UF = ? AND DECID = ?"_s,
                                                             {empresa.ESTEMP().trimmed(), empresa.CIDEMP().trimmed()});
        if (cidade.next() && cidade.value(0).toInt() > 0) {
            cdmunemit = cidade.value(0).toString().trimmed();
            cdufemit = cdmunemit.left(2);
        }
    }
    lbtotalped->setText(u"0,00"_s);
    cbpor->clear();
    lerPortadores();
    cbpor->setCurrentIndex(0);
    cdpor = 0;
    portador.clear();
    status->setText(u"NFe Versão 4.00 - Ambiente de "_s
                    + (shell::ConfiguracaoFiscal::NFeEmProducao(m_contexto.ConfigAtual()) ? u"Produção"_s
                                                                                           : u"Homologação"_s));
    depoisDasRegras();
    QString dito;
    try {
        GravarConfiguracao();
    } catch (const Error &e) {
        // The copy stops at the value it cannot write; the component still
        // takes the rest of the keys.
        MensagemDoErro(e);
        dito = e.message();
    }
    LerConfiguracao(dito);
}

void TF_Nfs::GravarConfiguracao()
{
    shell::ConfiguracaoFiscal::LerCampos(Fiscal, [](const QString &texto) { MensagemOK(texto); });
    const TT_EMP &e = m_contexto.EmpresaAtual();
    // The issuer as the main form has it for the logged company.
    shell::ConfiguracaoFiscal::Campos copia = Fiscal;
    shell::ConfiguracaoFiscal::PreencherEmitente(copia, e, m_contexto.Sessao().CNPJ, m_contexto.Sessao().ibgeemplog);
    try {
        GravarConfiguracaoDaTela(copia, e.CERTIFICADO().trimmed(), shell::ConfiguracaoFiscal::ArquivoDeConfiguracao());
    } catch (const Error &) {
        // The message typed is not lost to a key the settings got wrong.
        GravarMensagemDoEmail();
        throw;
    }
    GravarMensagemDoEmail();
}

void TF_Nfs::GravarMensagemDoEmail()
{
    QStringList linhas;
    if (!mmEmailMsg->toPlainText().isEmpty())
        linhas = mmEmailMsg->toPlainText().split(u'\n');
    MensagemDoEmail::Gravar(shell::ConfiguracaoFiscal::ArquivoDeConfiguracao(), linhas);
}

void TF_Nfs::LerMensagemDoEmail()
{
    try {
        mmEmailMsg->setPlainText(MensagemDoEmail::Ler(shell::ConfiguracaoFiscal::ArquivoDeConfiguracao()).join(u'\n'));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Nfs::LerConfiguracao(const QString &jaDito)
{
    try {
        AplicarConfiguracaoFiscal(Fiscal, m_contexto.EmpresaAtual().CERTIFICADO().trimmed(), *m_vivo);
    } catch (const Error &e) {
        if (e.message() != jaDito)
            MensagemDoErro(e);
    }
    // The keys may have been written before the configuration changed; the
    // note goes where the status bar says.
    m_vivo->Configuracoes().WebServices().Ambiente = shell::ConfiguracaoFiscal::NFeEmProducao(m_contexto.ConfigAtual())
                                                         ? TVIVoTipoAmbiente::taProducao
                                                         : TVIVoTipoAmbiente::taHomologacao;
}

bool TF_Nfs::EnviarEmail(const QString &emailcli, const QString &decli, const QString &, const QString &caminho,
                         const QString &, const QString &nota)
{
    QInputDialog d(this);
    d.setObjectName(u"EnviarEmail"_s);
    d.setWindowTitle(u"Enviar Email"_s);
    d.setLabelText(u"Email de destino"_s);
    d.setTextValue(emailcli.trimmed());
    if (d.exec() != QDialog::Accepted)
        return false;
    const QString para = d.textValue().trimmed();
    if (para.isEmpty() || !para.contains(u'@'))
        return false;
    const QString antes = status->text();
    status->setText(u"Enviando email......."_s);
    try {
        // The PDF stays beside the XML it was made from, and is the screen's
        // DANFE (the company's site, e-mail and logo), not a bare one
        // written over it.
        const QString pdf = ImprimirDanfe(caminho, true, QFileInfo(caminho).absolutePath(), false);
        if (pdf.isEmpty() || !QFileInfo::exists(pdf))
            throw Error(u"Não foi possível gerar o PDF do DANFE."_s);
        EmailDaNota::Enviar(m_contexto.DM(), para, decli, nota, m_contexto.Sessao().fantasia, caminho, pdf);
    } catch (const Error &e) {
        status->setText(antes);
        MostraMensagem(u"Erro ao enviar e-mail.\n"_s + e.message(), u"Aviso"_s);
        m_emailFalhou = true;
        return false;
    }
    status->setText(antes);
    MostraMensagem(u"Email enviado com sucesso!"_s, u"Confirmação"_s);
    return true;
}

void TF_Nfs::DBEdit4Exit()
{
    m_mapa->submit();
    try {
        const auto saida = m_regras.SairDoCliente(DBEdit4->text());
        if (!saida.entradaDoBanco.isEmpty())
            cbpor->setCurrentText(saida.entradaDoBanco);
        if (CheckBox5->isChecked() && saida.resultado == RegrasDaNota::ResultadoDoCliente::Aplicado)
            AcrescentarItensDeAcerto(m_contexto.DM().Conexao(), m_regras, m_regras.cliente.CDCLI(),
                                     FiltroDoAcertoConfigurado(), m_contexto.Relogio().now());
        depoisDasRegras();
        using R = RegrasDaNota::ResultadoDoCliente;
        if (saida.resultado == R::CodigoInvalido) {
            if (MensagemSimNao(u"Código Inválido, quer procurar o correto?"_s) == 1)
                SpeedButton2Click();
        } else if (saida.resultado == R::IncentivadoRecusado) {
            MensagemOK(RegrasDaNota::MensagemIncentivadoRecusado());
            FormShow();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Nfs::DBEdit7Exit()
{
    m_mapa->submit();
    mostrarTransportadora();
}

void TF_Nfs::mostrarTransportadora()
{
    try {
        const TT_FOR t = m_cadastros->BuscarTransportadora(m_regras.cab.cdtrs);
        DBEdit8->setText(t.DEFOR().trimmed());
        DBEdit9->setText(t.CNPJ_CPFFOR().trimmed());
        DBEdit11->setText(t.INSC_RGFOR().trimmed());
        DBEdit13->setText(t.ESTFOR().trimmed());
        DBEdit14->setText(t.CIDFOR().trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Nfs::consultarPara(const shell::PedidoDeConsulta &pedido, QLineEdit *campo, void (TF_Nfs::*saida)())
{
    const auto r = m_contexto.Dialogos().Consultar(pedido);
    if (!r.valor.isEmpty()) {
        campo->setText(r.valor);
        (this->*saida)();
    }
    campo->setFocus();
}

void TF_Nfs::SpeedButton2Click()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_cli"_s;
    p.campos = QStringList{u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
                           u"insc_rgcli"_s, u"cdcli"_s};
    p.titulos = QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
                            u"Código"_s};
    p.campoRetorno = u"cdcli"_s;
    consultarPara(p, DBEdit4, &TF_Nfs::DBEdit4Exit);
}

void TF_Nfs::SpeedButton4Click()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_cfop"_s;
    p.campos = QStringList{u"decfop"_s, u"cdcfop"_s};
    p.titulos = QStringList{u"Descrição"_s, u"Código"_s};
    p.campoRetorno = u"cdcfop"_s;
    const auto r = m_contexto.Dialogos().Consultar(p);
    if (!r.valor.isEmpty()) {
        DBEdit1->setText(r.valor.trimmed());
        m_mapa->submit();
    }
    DBEdit1->setFocus();
}

void TF_Nfs::SpeedButton11Click()
{
    QWidget *w = m_contexto.Telas().existe(u"TF_NfsTransf"_s)
                     ? m_contexto.Telas().criar(u"TF_NfsTransf"_s, m_contexto, this)
                     : nullptr;
    if (w)
        ExecutarTelaEDescartar(w);
    else
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Itens para Transferência"_s));
}

void TF_Nfs::SpeedButton3Click()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_for"_s;
    p.campos = QStringList{u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s, u"cdfor"_s};
    p.titulos = QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s};
    p.campoRetorno = u"cdfor"_s;
    consultarPara(p, DBEdit7, &TF_Nfs::DBEdit7Exit);
}

void TF_Nfs::DBEdit2Exit()
{
    m_mapa->submit();
    QString numero = DBEdit2->text();
    // The edit's empty mask is "    /    ": nothing typed.
    if (numero.remove(u'/').trimmed().isEmpty())
        return;
    if (nfse::PesquisarOrdemInexistente(
            [this] { return m_cadastros->ExisteOrdemDeFabricacao(DBEdit2->text().trimmed()); }))
        SpeedButton5Click();
}

void TF_Nfs::SpeedButton5Click()
{
    const auto r = m_contexto.Dialogos().Consultar(nfse::ConsultaDeOrdensDeFabricacao());
    if (!r.valor.isEmpty()) {
        m_regras.cab.numof = r.valor.trimmed();
        mostrarCabecalho();
    }
    DBEdit2->setFocus();
}

namespace {

// The list's entries replaced by `itens`, the entry shown kept when it is
// still there (and the list left unchosen when nothing was).
void trocarEntradas(QComboBox *lista, const QStringList &itens)
{
    const QString atual = lista->currentText();
    const bool escolhida = lista->currentIndex() >= 0;
    QStringList existentes;
    for (int i = 0; i < lista->count(); ++i)
        existentes << lista->itemText(i);
    if (existentes == itens)
        return;
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(escolhida ? int(itens.indexOf(atual)) : -1);
}

} // namespace

void TF_Nfs::lerParcelamentos()
{
    trocarEntradas(cbParcelamento, m_cadastros->FormasDePagamento());
}

void TF_Nfs::lerPortadores()
{
    // A blank entry first: no bank chosen; then the active banks that issue
    // boletos and have a number, by name.
    QStringList itens{QString()};
    auto q = m_contexto.DM().ConexaoDeConsulta().exec(
        u"SELECT CDBAN, DEBAN FROM T_BCO WHERE COALESCE(TRIM(ATIVO), '') IN ('', 'S') AND EMITEBOL = 'S' "
        "AND COALESCE(TRIM(CDBAN), '') <> '' ORDER BY DEBAN"_s);
    while (q.next())
        itens << q.value(0).toString().trimmed() + u'-' + q.value(1).toString().trimmed();
    trocarEntradas(cbpor, itens);
}

void TF_Nfs::cbParcelamentoExit()
{
    try {
        m_regras.cab.cdfpg = m_cadastros->FormaDePagamentoPelaDescricao(cbParcelamento->currentText()).value_or(0);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Nfs::cbempcadEnter()
{
    const QSignalBlocker bloqueio(cbempcad);
    cbempcad->clear();
    try {
        for (const int e : m_cadastros->Empresas())
            cbempcad->addItem(QString::number(e));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    cbempcad->setCurrentIndex(cbempcad->count() > 0 ? 0 : -1);
    m_regras.estado.empresaDoPedido = cbempcad->currentText().trimmed().toInt();
}

void TF_Nfs::cbfinalidadeChange()
{
    const int i = cbfinalidade->currentIndex();
    // Complementary, adjusting and returned-goods invoices carry the note
    // for the tax authority and the invoice they refer to.
    pnlFisco->setVisible(i >= 1 && i <= 3);
    chkFornDoSimples->setVisible(i == 3);
    m_regras.cab.finalidadenfe = i < 0 ? 1 : i + 1;
}

void TF_Nfs::Edit1Exit()
{
    const QString pedido = Edit1->text().trimmed();
    if (pedido.isEmpty())
        return;
    if (pedido.left(2).compare(u"NF"_s, Qt::CaseInsensitive) == 0) {
        procurarNota(pedido.mid(2, 99), QString());
        return;
    }
    if (pedido == m_pedidoTratado)
        return;
    const int empresa = cbempcad->currentText().trimmed().toInt() > 0 ? cbempcad->currentText().trimmed().toInt()
                                                                       : m_contexto.EmpresaAtual().CDEMP();
    const QString parcelamento = cbParcelamento->currentText();
    IniciarNovaNota();
    {
        const QSignalBlocker bloqueio(Edit1);
        Edit1->setText(pedido);
    }
    m_pedidoTratado = pedido;
    m_regras.estado.edit1 = pedido;
    m_regras.estado.itensDeEntradaDaTroca = CheckBox1->isChecked();
    m_regras.estado.parcelamento = parcelamento;
    ResultadoDoPedido r;
    try {
        r = CarregarPedido(m_contexto.DM().Conexao(), m_regras, pedido, empresa,
                           m_contexto.Direitos().possuiPelaLinha(u"notafiscalsadaautorizadopelocaixa1"_s),
                           m_contexto.ConfigAtual().NFEPEDSEP().trimmed() == u"S"_s, m_contexto.UsuarioAtual().CDUSU());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (r.tipo == ResultadoDoPedido::Tipo::NotasExistentes) {
        // The order is not built again: one of its invoices is opened from the list.
        MensagemOK(r.mensagem);
        mostrarNotasDoPedido(r.notas);
        return;
    }
    if (r.tipo != ResultadoDoPedido::Tipo::Carregado) {
        if (r.caixaSimples)
            MostraMensagem(r.mensagem);
        else
            MensagemOK(r.mensagem);
        if (r.recomecar) {
            FormShow();
            return;
        }
        Edit1->setFocus();
        return;
    }
    // An exchange order lists its invoices and is loaded all the same.
    if (!r.mensagem.isEmpty())
        MensagemOK(r.mensagem);
    if (!r.notas.isEmpty())
        mostrarNotasDoPedido(r.notas);
    if (!r.avisoAoVendedor.isEmpty())
        MensagemOK(r.avisoAoVendedor);
    if (!r.aviso.isEmpty())
        MensagemOK(r.aviso);
    QPalette cor = Label13->palette();
    cor.setColor(QPalette::Window, r.troca && r.semBancoDoCliente ? QColor(Qt::green) : palette().color(QPalette::Window));
    Label13->setPalette(cor);
    if (r.troca) {
        // The exchange way: the plan is the order's (only an administrator
        // changes it), its bank shown, and the order and salesperson noted.
        cbParcelamento->setEnabled(m_contexto.Direitos().administrador());
        selecionarParcelamento();
        // The customer's settlement items come with the exchange's, when asked for.
        if (CheckBox5->isChecked() && m_regras.cab.cdcli > 0) {
            try {
                AcrescentarItensDeAcerto(m_contexto.DM().Conexao(), m_regras, m_regras.cab.cdcli,
                                         FiltroDoAcertoConfigurado(), m_contexto.Relogio().now());
            } catch (const Error &e) {
                MensagemDoErro(e);
            }
        }
        const QString obs = memObsNota->toPlainText();
        memObsNota->setPlainText(obs.isEmpty() ? r.observacao : obs + u'\n' + r.observacao);
    }
    // The customer's own bank, or for an exchange the payment type's, is
    // the invoice's, as if chosen in the list.
    if (!m_regras.entradaDoBanco.isEmpty()) {
        cbpor->setCurrentText(m_regras.entradaDoBanco);
        cbporExit();
    }
    {
        const QSignalBlocker bloqueio(DBEdit4);
        DBEdit4->setText(m_regras.cab.cdcli > 0 ? QString::number(m_regras.cab.cdcli) : QString());
    }
    // An ordinary order shows its products, an exchange its total.
    lbtotalped->setText(r.troca ? u"R$: "_s + FormatarValor(m_regras.venda.TOTVEN_V(), 2, 2)
                                : FormatarValor(m_regras.totalDoPedido, 2, 2));
    m_regras.estado.tagItens = 0;
    depoisDasRegras();
    // The items of the order are classified for IBS/CBS as they come; a
    // failure of the service only leaves them for the panel or the recording.
    classificarItens(false);
    if (!r.avisoDoCliente.isEmpty()) {
        MensagemOK(r.avisoDoCliente);
        DBEdit4->setFocus();
    }
}

void TF_Nfs::selecionarParcelamento()
{
    for (int i = 0; i < cbParcelamento->count(); ++i)
        if (m_cadastros->FormaDePagamentoPelaDescricao(cbParcelamento->itemText(i)) == m_regras.cab.cdfpg)
            cbParcelamento->setCurrentIndex(i);
}

void TF_Nfs::mostrarNotasDoPedido(const QStringList &notas)
{
    cbnota->clear();
    cbnota->addItems(notas);
    for (QWidget *w : std::initializer_list<QWidget *>{Label51, cbnota, btnconsultar})
        w->show();
    Edit1->setEnabled(false);
    cbnota->setFocus();
}

void TF_Nfs::btnconsultarClick()
{
    if (m_regras.estado.carregandoANota)
        return;
    const QString nota = cbnota->currentText().trimmed();
    if (nota.isEmpty())
        return;
    procurarNota(nota, Edit1->text().trimmed(), true);
}

void TF_Nfs::procurarNota(const QString &nota, const QString &pedido, bool consultada)
{
    const QString digitado = Edit1->text();
    IniciarNovaNota();
    {
        const QSignalBlocker bloqueio(Edit1);
        Edit1->setText(digitado);
    }
    m_regras.estado.notaConsultada = consultada;
    NotaReaberta r;
    try {
        r = ProcurarNota(m_contexto.DM().Conexao(), m_contexto.DM().ConexaoDeConsulta(), m_regras, MemTabDI, nota,
                         pedido);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!r.achada) {
        MensagemOK(MensagemNotaNaoEncontrada());
        Edit1->setEnabled(true);
        Edit1->setFocus();
        return;
    }
    m_regras.estado.edit1 = digitado;
    chkabaterBc->setChecked(m_regras.estado.abaterBC);
    edtNFRef->setText(r.nfRef);
    {
        const QSignalBlocker bloqueio(memObsNota);
        memObsNota->setPlainText(r.observacoes.join(u'\n'));
        memObsNota->moveCursor(QTextCursor::Start);
    }
    cbfinalidade->setCurrentIndex(std::max(0, m_regras.cab.finalidadenfe - 1));
    cbfinalidadeChange();
    lb_cfop->setText(m_regras.cfop.DECFOP());
    selecionarParcelamento();
    cbParcelamento->setEnabled(m_contexto.Direitos().administrador());
    mostrarTransportadora();
    // A stored invoice is not recorded again, and one already authorised
    // is not sent again (a second send would be a duplicate).
    btnConcluir->setEnabled(false);
    depoisDasRegras();
    btnenv->setEnabled(!r.enviada);
    if (!r.enviada) {
        // The key that left the order field has already put the cursor in
        // the next field; taking it on to the send button is no exit of that
        // field, whose own exit would move it again.
        const QSignalBlocker semSaida(QApplication::focusWidget());
        btnenv->setFocus();
    }
}

void TF_Nfs::SpeedButton12Click()
{
    Tf_pedseparados lista(m_contexto, Edit1, this);
    lista.exec();
}

void TF_Nfs::BitBtn1Click()
{
    Edit1->clear();
    IniciarNovaNota();
    Edit1->setFocus();
}

namespace {

// The IBS/CBS classification of the items asked for before they are
// recorded, the screen waiting for the answer without taking input; an error
// or no service set leaves the items as they were, and the recording goes on.
bool classificarAntesDeGravar(QWidget *tela, RegrasDaNota &regras, bool temInternet)
{
    const auto pedido = ClassificacaoIBSCBS::Montar(regras, temInternet);
    const QString endereco = ClassificacaoIBSCBS::Endereco().text();
    if (!pedido.erro.isEmpty() || endereco.trimmed().isEmpty())
        return false;
    QEventLoop espera;
    std::optional<QString> resposta;
    tela->setEnabled(false);
    ClassificacaoIBSCBS::EnviarAsync(pedido.corpo, endereco, tela, [&](const QString &r) {
        resposta = r;
        espera.quit();
    });
    if (!resposta)
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    tela->setEnabled(true);
    return resposta && ClassificacaoIBSCBS::Aplicar(regras, *resposta);
}

} // namespace

bool TF_Nfs::btnConcluirClick()
{
    m_mapa->submit();
    if (!m_classificando && m_regras.ItensSemClassificacaoIBSCBS()
        && classificarAntesDeGravar(this, m_regras, temInternet ? temInternet() : NetworkChecks::TemConexaoInternet()))
        depoisDasRegras();
    if (MensagemSimNao(u"Confirma a emissão da nota fiscal?"_s) != 1)
        return false;
    const QString pedidoDigitado = Edit1->text().trimmed();
    const bool semPedido = pedidoDigitado.isEmpty() || pedidoDigitado == u"0"_s;
    if (semPedido && !m_contexto.Direitos().administrador()
        && !m_contexto.ItemHabilitado(u"NfeAutorizaNotaFiscalSemPedido1"_s)) {
        const bool ok = controles::liberadoComSenha(m_contexto, u"Emissão só liberada com senha:"_s);
        if (!ok) {
            MensagemOK(u"A emissão deste tipo de Nota deve ser autorizada!"_s);
            return false;
        }
    }
    const TT_CONFIG &config = m_contexto.ConfigAtual();
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    PedidoDeGravacao pedido;
    pedido.codigoDoConsumidor = config.CODCONS();
    pedido.efetivaPedidoNaNota = config.EFETIVAPEDNANF().trimmed() == u"S"_s;
    pedido.carteira = config.CODCARTEIRA();
    pedido.codigoDoBanco = cdpor;
    pedido.modeloNFC = empresa.MODELONFC() > 0 ? empresa.MODELONFC() : 65;
    pedido.usuario = m_contexto.UsuarioAtual().CDUSU();
    pedido.computador = NomeDoComputador();
    pedido.entrada = m_regras.cfop.ENTSAI().trimmed() == u"E"_s;
    pedido.obsNota = memObsNota->toPlainText();
    pedido.nfRef = edtNFRef->text();
    m_regras.estado.edit1 = Edit1->text();
    m_regras.cab.finalidadenfe = cbfinalidade->currentText().left(1).toInt();
    m_regras.cab.tiponfe = cbtiponfe->currentText().left(1).toInt();
    NotaGravada gravada;
    try {
        Session &principal = m_contexto.DM().Conexao();
        if (m_regras.vendedor > 0)
            pedido.tipoDoVendedor =
                principal.scalar(u"SELECT TIPOVEN FROM T_VENDE WHERE CDVEN = ?"_s, {m_regras.vendedor}).toString();
        const bool jaTemNotas =
            !semPedido
            && principal
                       .scalar(u"SELECT COUNT(*) FROM T_NFS WHERE NRVEN = ? AND EMPVEN = ?"_s,
                               {pedidoDigitado.toLongLong(),
                                m_regras.venda.CDEMP_V() > 0 ? m_regras.venda.CDEMP_V() : m_regras.estado.empresaDoPedido})
                       .toInt()
                   > 0;
        const QString recusa = ConferirAntesDeGravar(principal, m_regras, pedido,
                                                     config.BATVLNOTAPEDIDO().trimmed() == u"S"_s, jaTemNotas);
        if (!recusa.isEmpty()) {
            MensagemOK(recusa);
            // The keyboard goes where the refusal is mended; an order with
            // nothing left to invoice is taken out of the order field.
            if (recusa == u"*** Esta venda foi totalmente atendida! ***"_s) {
                Edit1->clear();
                Edit1->setFocus();
            } else if (recusa == u"Favor informar o Cliente!"_s) {
                DBEdit4->setFocus();
            } else if (recusa == u"Favor informar condição de pagamento!"_s) {
                cbParcelamento->setFocus();
            } else if (recusa == u"Favor informar o tipo de frete!"_s) {
                DBComboBox2->setFocus();
            } else if (recusa == u"Valor incorreto!"_s) {
                DBGrid1->setFocus();
            }
            return false;
        }
        try {
            m_regras.PersistirPendenciasDoItem();
        } catch (const Error &e) {
            MensagemOK(u"Erro ao persistir alterações pendentes: "_s + e.message());
            return false;
        }
        gravada = GravarNota(principal, m_regras, MemTabDI, pedido, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
    // The due dates of the new titles of an outgoing operation, in the
    // receivables' dialog when it is there.
    if (gravada.titulos > 0 && m_regras.cfop.ENTSAI().trimmed() == u"S"_s) {
        QWidget *w = m_contexto.Telas().criar(u"TF_VenctosNF"_s, m_contexto, this);
        if (auto *vencimentos = dynamic_cast<shell::IVencimentosDaNota *>(w)) {
            vencimentos->MostrarTitulos({gravada.autocod, gravada.serie, m_regras.cab.catotalNota});
            ExecutarTelaEDescartar(w);
        } else {
            delete w;
        }
    }
    // The boletos of the new titles, when the company prints them.
    if (gravada.titulos > 0 && m_regras.cfop.ENTSAI().trimmed() == u"S"_s && empresa.IMPBOLSN().trimmed() == u"S"_s) {
        shell::BoletosDaNota b;
        b.total = m_regras.cab.catotalNota;
        b.lbtotal = u"Valor Total da Venda R$: "_s + FormatarValor(m_regras.cab.catotalNota, 2, 2);
        b.codtit = semPedido ? QString::number(gravada.numero) : pedidoDigitado;
        b.empven = semPedido ? QString::number(empresa.CDEMP())
                             : QString::number(m_regras.venda.CDEMP_V() > 0 ? m_regras.venda.CDEMP_V()
                                                                            : m_regras.estado.empresaDoPedido);
        b.codemp = QString::number(empresa.CDEMP());
        b.empcli = QString::number(m_regras.cliente.CDEMP());
        b.cdcli = QString::number(m_regras.cab.cdcli);
        b.portador = cbpor->currentText();
        b.codnf = gravada.autocod;
        abrirBoletos(b);
    }
    if (semPedido)
        MensagemOK(u"Nota Fiscal Emitida : "_s + QString::number(gravada.numero));
    PrepararNovaNota();
    Edit1->setText(semPedido ? u"nf"_s + QString::number(gravada.numero) : pedidoDigitado);
    Edit1->setFocus();
    return true;
}

void TF_Nfs::SpeedButton9Click()
{
    shell::DadosDoNovoRecibo d;
    d.decli = stcli->text();
    d.ref1 = u"REF PAGAMENTO PEDIDO NR. "_s + Edit1->text();
    QString vendedor;
    if (m_regras.vendedor > 0) {
        try {
            vendedor = m_contexto.DM().ConexaoDeConsulta()
                           .scalar(u"SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"_s, {m_regras.vendedor})
                           .toString()
                           .trimmed();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    d.ref2 = u"VENDEDOR: "_s + vendedor;
    d.cnpjcpf = stcgc->text();
    d.valor = m_regras.cab.catotalNota;
    QWidget *recibo = shell::NovoReciboPreenchido(m_contexto, this, d).release();
    if (!recibo) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(shell::CaptionDoRecibo()));
        return;
    }
    recibo->setWindowFlag(Qt::Window);
    recibo->setAttribute(Qt::WA_DeleteOnClose);
    recibo->setWindowModality(Qt::ApplicationModal);
    recibo->show();
}

void TF_Nfs::DBEdit22Exit()
{
    m_mapa->submit();
    m_regras.RatearDescontoNosItens();
    depoisDasRegras();
}

void TF_Nfs::DBEditDescontoExit(TributoDescontado t, bool percentual)
{
    m_mapa->submit();
    if (percentual)
        m_regras.SairDoPercentualDoDesconto(t);
    else
        m_regras.SairDoValorDoDesconto(t);
    depoisDasRegras();
}

void TF_Nfs::DBEdit15Exit()
{
    m_mapa->submit();
    m_regras.CalcularCamposDoCabecalho();
    m_regras.RatearDescontoNosItens();
    depoisDasRegras();
}

void TF_Nfs::DBEdit12Exit()
{
    // The exchange-rate discount is shared over the items like the invoice's own.
    m_mapa->submit();
    m_regras.RatearDescontoNosItens();
    depoisDasRegras();
}

void TF_Nfs::DBEdit30Enter() { m_regras.EntrarNoIPI(); }

void TF_Nfs::DBEdit30Exit()
{
    m_mapa->submit();
    m_regras.SairDoIPI();
    depoisDasRegras();
}

void TF_Nfs::chkabaterBcClick()
{
    m_regras.estado.abaterBC = chkabaterBc->isChecked();
    m_regras.RatearDescontoNosItens();
    depoisDasRegras();
}

void TF_Nfs::cbporExit()
{
    // The first entry is blank: no bank. Only an entry that starts with a
    // bank number chooses one.
    const QString texto = cbpor->currentText();
    bool ok = false;
    const int codigo = texto.left(4).remove(u'-').trimmed().toInt(&ok);
    if (!ok || codigo <= 0) {
        cdpor = 0;
        portador.clear();
        m_regras.banco = TT_BCO();
        return;
    }
    cdpor = codigo;
    portador = texto;
    m_regras.banco = m_cadastros->BuscarBancoPeloNumero(codigo);
}

void TF_Nfs::DBComboBox2Change()
{
    m_regras.cab.tpfre = DBComboBox2->currentText();
    m_regras.CalcularCamposDoCabecalho();
    mostrarCabecalho();
}

bool TF_Nfs::DBGrid1Enter()
{
    if (m_regras.cab.cfop.trimmed().isEmpty()) {
        MensagemOK(u"Favor informar o CFOP!"_s);
        DBEdit1->setFocus();
        return false;
    }
    return true;
}

void TF_Nfs::SpeedButton6Click()
{
    if (m_regras.cliente.CDCLI() != 0 && m_regras.cliente.CDCLI() == m_regras.consumidorConfig) {
        // The consumer's invoice takes its items from the product picker.
        const auto &telas = m_contexto.Telas();
        if (!telas.existe(u"Tf_ImportaProdutos"_s)) {
            MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Importar Produtos"_s));
            return;
        }
        QWidget *picker = telas.criar(u"Tf_ImportaProdutos"_s, m_contexto, this);
        if (!picker)
            return;
        // The picker hands its rows to this invoice when it closes; rows
        // handed back put the cursor on the invoice's first row.
        const std::size_t antes = m_regras.itens.size();
        m_seletorAberto = connect(picker, &QObject::destroyed, this, [this, antes] {
            depoisDasRegras();
            if (m_regras.itens.size() > antes && m_itens->rowCount() > 0) {
                const int coluna = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
                DBGrid1->setCurrentIndex(m_itens->index(0, coluna));
            }
        });
        picker->setWindowFlag(Qt::Window);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        picker->setWindowModality(Qt::ApplicationModal);
        picker->show();
        return;
    }
    shell::PedidoDeConsulta p;
    p.tabela = u"t_itens"_s;
    p.campos = QStringList{u"deitem"_s, u"undven"_s, u"codcst"_s, u"cditem"_s};
    p.titulos = QStringList{u"Descrição"_s, u"Und"_s, u"CST"_s, u"Código"_s};
    p.campoRetorno = u"cditem"_s;
    p.filtros = {{u"ativosn"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s}};
    try {
        const auto r = m_contexto.Dialogos().Consultar(p);
        if (!r.valor.isEmpty()) {
            m_itens->incluirItem(r.valor.toInt());
            depoisDasRegras();
            DBGrid1->setCurrentIndex(m_itens->index(m_itens->rowCount() - 1, ItensDaNotaModel::qtde));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    DBGrid1->setFocus();
}

void TF_Nfs::SpeedButton7Click()
{
    if (m_regras.itens.empty()) {
        MensagemOK(u"Lista de items da nota está vazia!"_s);
        return;
    }
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    try {
        m_regras.ExcluirItem(std::size_t(linha));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    depoisDasRegras();
}

void TF_Nfs::Button1Click()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || std::size_t(atual.row()) >= m_regras.itens.size())
        return;
    const int codigo = m_regras.itens[std::size_t(atual.row())].cditem;
    sobreTodosOsItens(m_regras, [&] {
        m_regras.CopiarColunaParaTodos(ItensDaNotaModel::campo(atual.column()), m_itens->valor(atual));
    });
    m_itens->atualizar();
    for (int r = 0; r < m_itens->rowCount(); ++r)
        if (m_regras.itens[std::size_t(r)].cditem == codigo) {
            DBGrid1->setCurrentIndex(m_itens->index(r, atual.column()));
            break;
        }
    mostrarCabecalho();
}

void TF_Nfs::DBGrid1EditButtonClick()
{
    // The invoice's discount outlives its items: with no products there is
    // no share of them to propose.
    const QString inicial = m_regras.cab.vldes > Currency() && m_regras.cab.vlpro > Currency()
                                ? FormatarValor(Currency::fromInt(100) * m_regras.cab.vldes / m_regras.cab.vlpro, 2, 4)
                                : u"0,00"_s;
    const std::optional<QString> texto = controles::pedirValor(this, u"Desconto geral nos itens"_s, u"Percentual"_s, inicial);
    if (!texto)
        return;
    const auto pct = LerValor(*texto);
    if (!pct) {
        MensagemOK(u"Percentual inválido: "_s + *texto);
        return;
    }
    sobreTodosOsItens(m_regras, [&] { m_regras.AplicarDescontoGeral(*pct); });
    depoisDasRegras();
    if (m_itens->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_itens->index(0, ItensDaNotaModel::preco));
}

void TF_Nfs::dsitsDataChange()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || std::size_t(atual.row()) >= m_regras.itens.size()) {
        Memo2->hide();
        Memo2->clear();
        return;
    }
    const ItemDaNota &it = m_regras.itens[std::size_t(atual.row())];
    // A stored invoice's item brings its own recorded declaration, which the
    // declaration button then opens on; the last recorded stands.
    if (m_regras.cab.autoCod > 0 && !m_regras.EventosDeItensSuspensos()) {
        try {
            orm::TSimpleDAO<TT_DI> dis(orm::TSimpleQuery::New(m_contexto.DM().Conexao()));
            orm::TEntityList<TT_DI> lidas;
            dis.SQL()
                .Where(u"CODNF = :nf AND CDITEM = :item AND SEQITNFS = :seq"_s)
                .Param(u"nf"_s, m_regras.cab.autoCod)
                .Param(u"item"_s, it.cditem)
                .Param(u"seq"_s, it.seq)
                .OrderBy(u"AUTOCOD"_s);
            dis.Find(lidas);
            for (const auto &d : lidas)
                T_DI = *d;
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    const bool temTexto = !(it.infoAdic.trimmed().isEmpty() && it.infoAdic2.trimmed().isEmpty() && it.obs.trimmed().isEmpty());
    if (!temTexto || atual.column() != ItensDaNotaModel::deitem) {
        Memo2->hide();
        Memo2->clear();
        return;
    }
    QString texto = it.infoAdic.trimmed().isEmpty() ? it.deitem.trimmed()
                                                    : it.infoAdic.trimmed() + u' ' + it.infoAdic2.trimmed();
    texto += u' ';
    if (it.obs.trimmed() != it.infoAdic.trimmed())
        texto += it.obs.trimmed();
    Memo2->setPlainText(texto.toUpper());
    Memo2->show();
}

void TF_Nfs::memObsNotaKeyPress()
{
    // Upper case, and 8 lines of observations fit the invoice: a ninth is taken out at once.
    const QString atual = memObsNota->toPlainText();
    QStringList linhas = atual.toUpper().split(u'\n');
    while (linhas.size() > 8)
        linhas.removeAt(8);
    // What the keys put past the eighth line of 70 characters goes, so that
    // the observations fit the invoice's column. The lines an order brings
    // are not cut.
    if (memObsNota->hasFocus()) {
        int livres = 8;
        for (int i = 0; i < linhas.size(); ++i) {
            const int ocupa = linhasDaObservacao(linhas[i]);
            if (ocupa > livres) {
                linhas.erase(linhas.begin() + i + (livres > 0 ? 1 : 0), linhas.end());
                if (livres > 0)
                    linhas[i].truncate(livres * LarguraDaObservacao);
                break;
            }
            livres -= ocupa;
        }
    }
    const QString texto = linhas.join(u'\n');
    if (texto == atual)
        return;
    const QSignalBlocker bloqueio(memObsNota);
    const int posicao = memObsNota->textCursor().position();
    memObsNota->setPlainText(texto);
    QTextCursor c = memObsNota->textCursor();
    c.setPosition(std::min<int>(posicao, int(texto.size())));
    memObsNota->setTextCursor(c);
}

QString TF_Nfs::fncRetornoMotivoNfe(int codigo)
{
    MensagemOK(u"Erro: "_s + QString::number(codigo));
    return nfe::fncRetornoMotivoNfe(codigo);
}

void TF_Nfs::btnDecImportClick()
{
    TF_DeclaracaoDeImportacao dialogo(m_contexto, T_DI, this);
    dialogo.execute();
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : (m_regras.itens.empty() ? -1 : 0);
    MemTabDI.AplicarDeclaracao(T_DI, m_regras.itens, linha);
}

void TF_Nfs::AbrirDadosDoVeiculo()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || std::size_t(atual.row()) >= m_regras.itens.size())
        return;
    TF_DadosDoVeiculos dialogo(m_regras, atual.row(), this);
    dialogo.exec();
    depoisDasRegras();
}

void TF_Nfs::AbrirTextoDoItem()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || std::size_t(atual.row()) >= m_regras.itens.size())
        return;
    const std::size_t linha = std::size_t(atual.row());
    const ItemDaNota &it = m_regras.itens[linha];
    nfse::Tf_DescItemNfe dialogo(it.cditem, it.cdemp, it.seq, it.numnf, this);
    QString texto = it.infoAdic.trimmed() + u' ' + it.infoAdic2.trimmed() + u' ';
    if (it.obs.trimmed() != it.infoAdic.trimmed())
        texto += it.obs.trimmed();
    dialogo.Preparar(texto.trimmed(), it.deitem);
    dialogo.aoSalvar = [this, linha](const QString &novo) {
        try {
            m_regras.AtualizarItemLeve(linha, [&novo](ItemDaNota &i) { i.infoAdic = novo; });
            return true;
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
    };
    dialogo.exec();
    depoisDasRegras();
}

void TF_Nfs::Panel8Click() { classificarItens(true); }

void TF_Nfs::classificarItens(bool avisar)
{
    if (m_classificando)
        return;
    const auto pedido = ClassificacaoIBSCBS::Montar(m_regras, temInternet ? temInternet() : NetworkChecks::TemConexaoInternet());
    if (!pedido.erro.isEmpty()) {
        if (avisar)
            MensagemOK(pedido.erro);
        return;
    }
    m_classificando = true;
    Panel8->setEnabled(false);
    ClassificacaoIBSCBS::EnviarAsync(pedido.corpo, ClassificacaoIBSCBS::Endereco().text(), this,
                                     [this, avisar](const QString &resposta) {
                                         m_classificando = false;
                                         Panel8->setEnabled(true);
                                         if (resposta.startsWith(u"ERRO_"_s)) {
                                             if (avisar)
                                                 MensagemOK(resposta);
                                             return;
                                         }
                                         ClassificacaoIBSCBS::Aplicar(m_regras, resposta);
                                         depoisDasRegras();
                                     });
}

qint64 TF_Nfs::pedirNumero(const QString &titulo)
{
    QInputDialog d(this);
    d.setObjectName(u"PedirNumero"_s);
    d.setWindowTitle(titulo);
    d.setLabelText(u"Número"_s);
    if (d.exec() != QDialog::Accepted)
        return 0;
    bool ok = false;
    const qint64 numero = d.textValue().trimmed().toLongLong(&ok);
    return ok ? numero : 0;
}

void TF_Nfs::DBEdit1Exit()
{
    m_mapa->submit();
    const QString edit1 = m_regras.estado.edit1.trimmed();
    const QString pedido = edit1.startsWith(u"nf"_s, Qt::CaseInsensitive) ? QString() : edit1;
    SaidaDaOperacao s;
    try {
        s = SairDaOperacao(m_contexto.DM().Conexao(), m_regras, DBEdit1->text(), pedido,
                           m_contexto.UsuarioAtual().CDUSU(), m_regras.estado.tagTela);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    using R = SaidaDaOperacao::Resultado;
    if (s.resultado == R::Vazio) {
        cbParcelamento->setEnabled(true);
        return;
    }
    {
        const QSignalBlocker bloqueio(memObsNota);
        if (s.limparObservacoes)
            memObsNota->clear();
        for (const QString &linha : s.observacoes)
            memObsNota->appendPlainText(linha);
    }
    memObsNotaKeyPress();
    lb_cfop->setText(s.descricao);
    if (s.abrirTransferencia)
        SpeedButton11Click();
    if (s.resultado == R::NaoPermitido) {
        MensagemOK(MensagemDaOperacao(s.resultado));
        DBEdit1->setFocus();
        return;
    }
    if (s.resultado != R::Aplicada) {
        MostraErro(MensagemDaOperacao(s.resultado), u"NFe"_s);
        DBEdit1->setFocus();
        return;
    }
    if (s.precosAoCusto)
        lbtotalped->setText(FormatarValor(m_regras.cab.vlpro, 2, 2));
    depoisDasRegras();
    // On to the items once the invoice has its customer, else to the customer.
    if (m_regras.cab.cdcli > 0)
        DBGrid1->setFocus();
    else
        DBEdit4->setFocus();
}

void TF_Nfs::SpeedButton10Click()
{
    const qint64 numero = pedirNumero(CheckBox4->isChecked() ? u"Importar Itens da Transferência"_s
                                                            : u"Importar Itens da Nota"_s);
    if (numero <= 0)
        return;
    try {
        ImportacaoDeItens::ImportarDaNota(m_contexto.DM().ConexaoDeConsulta(), m_regras, numero);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    depoisDasRegras();
}

void TF_Nfs::SpeedButton8Click()
{
    const qint64 numero = pedirNumero(u"Importar Itens NF"_s);
    if (numero <= 0)
        return;
    try {
        ImportacaoDeItens::ImportarItensPorNumero(m_contexto.DM().ConexaoDeConsulta(), m_regras, numero);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    depoisDasRegras();
}

void TF_Nfs::SpeedButton1Click()
{
    ImportacaoDeItens::PesoDosItens(m_regras);
    mostrarCabecalho();
}

void TF_Nfs::SpeedButton55Click()
{
    ImportacaoDeItens::VolumesDosItens(m_regras);
    mostrarCabecalho();
}

void TF_Nfs::chkrefereciarIDClick()
{
    const bool marcado = chkrefereciarID->isChecked();
    pnlFisco->setVisible(marcado);
    chkFornDoSimples->setVisible(marcado);
}

void TF_Nfs::abrirBoletos(const shell::BoletosDaNota &boletos)
{
    shell::AbrirBoletosDaNota(m_contexto, this, boletos);
}

QString TF_Nfs::ImprimirDanfe(const QString &arquivoXml, bool comPdf, const QString &pastaPdf, bool imprimir)
{
    TVIVoNFe &c = *m_vivo;
    c.NotasFiscais().Clear();
    if (!QFileInfo::exists(arquivoXml) || !c.NotasFiscais().LoadFromFile(arquivoXml) || c.NotasFiscais().Count() == 0)
        throw Error(u"Não foi possível ler o XML da nota: "_s + arquivoXml);
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    TComponenteVIVoNFe ligacao(c);
    TVIVoNFeDANFeRL danfe;
    danfe.Sistema = m_contexto.NomeDoSistema();
    EmailDaNota::DadosDaEmpresa(danfe, empresa, logoDoTerminal(m_contexto, Fiscal.LogoMarca));
    danfe.MostraPreview = true;
    danfe.SetSaida(saidaDoDanfe);
    danfe.SetVIVoNFe(&ligacao);
    const TNFe *documento = &c.NotasFiscais().Items(0).NFe();
    if (imprimir)
        danfe.ImprimirDANFE(documento);
    if (!comPdf)
        return {};
    QDir().mkpath(pastaPdf);
    danfe.SetPathPDF(pastaPdf);
    danfe.ImprimirDANFEPDF(documento);
    return danfe.ArquivoPDF();
}

void TF_Nfs::btnenvClick()
{
    if (m_enviando)
        return;
    m_mapa->submit();
    if (MensagemSimNao(u"Confirma o envio da Nota Fiscal?"_s) != 1)
        return;
    // A cell editor open on the grid, or a row being inserted (its code
    // typed, no company holding it), is an item row still being edited.
    QWidget *foco = QApplication::focusWidget();
    if ((foco && foco != DBGrid1 && foco != DBGrid1->viewport() && DBGrid1->isAncestorOf(foco))
        || m_itens->ehLinhaNova(m_itens->rowCount() - 1)) {
        MensagemOK(u"Finalize a edição do item antes de enviar a nota."_s);
        return;
    }
    if (m_regras.pendencias.HaPendenciasDePersistencia()) {
        MensagemOK(u"Existem alterações pendentes nos itens. Salve as informações do item antes de enviar a nota."_s);
        return;
    }
    Session &principal = m_contexto.DM().Conexao();
    const TT_CONFIG &config = m_contexto.ConfigAtual();
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    TT_NFS nota;
    TT_FPGTO forma;
    Currency totalDoPedido;
    try {
        nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(principal)).Find(m_regras.cab.autoCod);
        if (m_regras.cab.autoCod <= 0 || nota.AUTOCOD() != m_regras.cab.autoCod) {
            MensagemOK(MensagemNotaNaoEncontrada());
            return;
        }
        if (nota.ENV().trimmed() == u"S"_s) {
            MensagemOK(u"Esta nota fiscal já foi enviada e autorizada."_s);
            btnenv->setEnabled(false);
            return;
        }
        m_regras.cfop = m_cadastros->BuscarCFOP(m_regras.cab.cfop);
        forma = *orm::TSimpleDAO<TT_FPGTO>(orm::TSimpleQuery::New(principal)).Find(m_regras.cab.cdfpg);

        // Billed again only when the condition on the screen is not the
        // invoice's any more; a settled title is never cancelled.
        if (m_regras.cab.cdfpg > 0 && m_regras.cab.cdfpg != nota.CDFPG()) {
            const TitulosDaNotaExistentes existentes = EnvioDaNota::TitulosExistentes(principal, nota);
            bool refazer = existentes.nenhum();
            if (existentes.quitados > 0)
                MensagemOK(u"A nota possui títulos quitados: o faturamento não foi refeito."_s);
            else if (!refazer)
                refazer = MensagemSimNao(u"Refazer o faturamento dessa nota?"_s) == 1;
            if (refazer) {
                DadosDosTitulosDaNota t;
                t.nota = nota;
                t.cliente = m_regras.cliente;
                {
                    QSqlQuery v = principal.exec(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?"_s,
                                                 {nota.NRVEN(), nota.EMPVEN()});
                    if (nota.NRVEN() > 0 && v.next())
                        t.venda = *orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(principal)).Find(v.value(0).toInt());
                }
                t.forma = forma;
                t.empresa = empresa;
                t.codigoDoBanco = cdpor;
                t.carteira = config.CODCARTEIRA();
                if (t.venda.CDVEN_V() > 0)
                    t.tipoDoVendedor = principal.scalar(u"SELECT TIPOVEN FROM T_VENDE WHERE CDVEN = ?"_s,
                                                        {t.venda.CDVEN_V()}).toString();
                t.usuario = m_contexto.UsuarioAtual().CDUSU();
                int parcelas = 0;
                try {
                    parcelas = EnvioDaNota::RefazerFaturamento(principal, t, m_contexto.Relogio());
                } catch (const Error &e) {
                    MensagemOK(u"Erro ao inserir o contas a receber da Nota Fiscal: "_s + e.message());
                    return;
                }
                nota.SetCDFPG(forma.CDFPG());
                if (parcelas > 0 && m_regras.cfop.ENTSAI().trimmed() == u"S"_s &&
                    empresa.IMPBOLSN().trimmed() == u"S"_s) {
                    shell::BoletosDaNota b;
                    b.total = nota.VLNF();
                    b.lbtotal = u"Valor Total da Venda R$: "_s + FormatarValor(nota.VLNF(), 2, 2);
                    b.codtit = QString::number(nota.NUMNF());
                    b.empven = b.codemp = QString::number(nota.CDEMP());
                    b.empcli = QString::number(m_regras.cliente.CDEMP());
                    b.cdcli = QString::number(nota.CDCLI());
                    b.portador = cbpor->currentText();
                    b.codnf = nota.AUTOCOD();
                    abrirBoletos(b);
                }
            }
        }
        // The document bills the condition its titles were made by: the one
        // chosen on the screen only when it billed them again.
        if (nota.CDFPG() > 0 && nota.CDFPG() != forma.CDFPG())
            forma = *orm::TSimpleDAO<TT_FPGTO>(orm::TSimpleQuery::New(principal)).Find(nota.CDFPG());
        EnvioDaNota::GravarDeclaracoes(principal, MemTabDI, nota);
        // The total of the invoice's order as it stands: an invoice reopened
        // from its order's list holds no order on the screen.
        totalDoPedido = nota.NRVEN() > 0
                            ? Currency::fromVariant(principal.scalar(
                                  u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?"_s,
                                  {nota.NRVEN(), nota.EMPVEN() > 0 ? nota.EMPVEN() : nota.CDEMP()}))
                            : m_regras.venda.TOTVEN_V();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    const QString recusa = EnvioDaNota::ConferirTotal(Edit1->text(), config.BATVLNOTAPEDIDO().trimmed() == u"S"_s,
                                                      m_regras.cab.catotalNota, m_regras.cab.icmssu, totalDoPedido,
                                                      m_regras.cab.vlfre, m_regras.cab.vldesp);
    if (!recusa.isEmpty()) {
        MensagemOK(recusa);
        return;
    }

    // The document is filled here, from what the screen holds; the run on
    // the worker reads it back from its text.
    status->setText(u"Gerando XML da Nfe......"_s);
    DadosDoPreenchimento dados;
    dados.nota = nota;
    dados.config = config;
    dados.forma = forma;
    if (m_regras.cab.cdtrs > 0)
        dados.transportadora = m_cadastros->BuscarTransportadora(m_regras.cab.cdtrs);
    TelaDoPreenchimento &tela = dados.tela;
    tela.natOp = lb_cfop->text();
    tela.finalidade = cbfinalidade->currentText();
    tela.referenciarID = chkrefereciarID->isChecked();
    tela.nfRef = edtNFRef->text();
    tela.semDataDeSaida = CheckBox2->isChecked();
    tela.cfopDigitado = DBEdit1->text();
    tela.stcli = stcli->text();
    tela.stie = stie->text();
    tela.frete = DBComboBox2->currentText();
    tela.observacoes = memObsNota->toPlainText();
    tela.xCampo = edtXCampo->text();
    tela.xTexto = edtXTexto->text();
    tela.fornecedorDoSimples = chkFornDoSimples->isChecked();
    tela.ibgeemplog = m_contexto.Sessao().ibgeemplog > 0 ? m_contexto.Sessao().ibgeemplog : cdmunemit.toInt();
    tela.cidEmit = empresa.CIDEMP().trimmed();
    tela.ambiente = m_vivo->Configuracoes().WebServices().Ambiente;
    tela.tipoDANFE = TVIVoTipoImpressao::tiRetrato;
    tela.responsavel = ResponsavelTecnicoDaInstalacao();
    if (m_regras.cliente.ESTCLI().trimmed() == u"EX"_s) {
        const PaisDoDestinatario pais = PaisDoCliente(m_regras.cliente.PAIS());
        tela.codpaisemit = pais.codigo;
        tela.paisemit = pais.nome;
    }
    tela.aviso = [](const QString &texto) { MensagemOK(texto); };
    auto documento = std::make_shared<DocumentoPreenchido>();
    documento->obsnota = memObsNota->toPlainText();
    documento->obsnota2 = edtNFRef->text();
    bool forma_ok = false;
    const TVIVoTipoEmissao contingencia = StrToTpEmis(forma_ok, Fiscal.FormaEmissao.trimmed());
    documento->contingencia = forma_ok && (contingencia == TVIVoTipoEmissao::teSVCAN ||
                                           contingencia == TVIVoTipoEmissao::teSVCRS)
                                  ? contingencia
                                  : TVIVoTipoEmissao::teFSDA;
    const QString numero = QString::number(nota.NUMNF());
    try {
        m_vivo->NotasFiscais().Clear();
        NotaFiscal &d = m_vivo->NotasFiscais().Add();
        PreencherNFe(m_contexto.DM().ConexaoDeConsulta(), m_regras, MemTabDI, dados, d.NFe());
        // The filled model goes to the run, which writes it once; the
        // unsigned document is kept as generated there, before signing.
        documento->nfe = d.EntregarNFe();
        documento->arquivoNaoAssinado = VendrixHome::file(u"NFE/ProcNfe/nfe"_s + numero.rightJustified(10, u'0') +
                                                          nota.SERIE().trimmed().rightJustified(5, u'0'));
        m_vivo->NotasFiscais().Clear();
    } catch (const std::exception &e) {
        m_vivo->NotasFiscais().Clear();
        status->setText(QString());
        MensagemOK(dfe::MensagemDaExcecao(e));
        return;
    }

    status->setText(u"Enviando Nfe......"_s);
    m_enviando = true;
    btnenv->setEnabled(false);
    BitBtn1->setEnabled(false);
    // The screen takes nothing while the document is on its way: another
    // invoice reopened here would take this one's outcome, DANFE and mail.
    setEnabled(false);
    if (!arquivoCA.isEmpty())
        m_vivo->Configuracoes().WebServices().setArquivoCA(arquivoCA);
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    TerminalFiscal terminal;
    terminal.CaminhoNFE = m_contexto.Sessao().CaminhoNFE;
    terminal.CaminhoNFC = m_contexto.Sessao().CaminhoNFC;
    terminal.PastaSchemas = Fiscal.PastaSchemas.trimmed();
    const TT_EMP emp = empresa;
    const TT_CONFIG cfg = config;
    const Clock *relogio = &m_contexto.Relogio();
    const int autocod = nota.AUTOCOD();
    std::shared_ptr<TVIVoNFe> componente = m_vivo;
    auto resultado = std::make_shared<ResultadoDoEnvio>();
    dfe::TTarefaDFe::Iniciar(
        this, *componente,
        [=] {
            Session sessao(conexao);
            sessao.open();
            TDMEnvioDeNotaFiscal envio(sessao, *componente, emp, cfg, terminal, *relogio);
            envio.EnviarNotaPreenchida(autocod, *documento);
            *resultado = envio.UltimoResultado();
        },
        [this](const QString &texto) { status->setText(texto); },
        [this, resultado, numero](std::exception_ptr falha) {
            concluirEnvio(*resultado, falha ? dfe::TTarefaDFe::Mensagem(falha) : QString(), numero);
        });
}

void TF_Nfs::concluirEnvio(const ResultadoDoEnvio &r, const QString &falha, const QString &numero)
{
    m_enviando = false;
    setEnabled(true);
    BitBtn1->setEnabled(true);
    if (!falha.isEmpty()) {
        status->setText(QString());
        MensagemOK(u"Erro ao enviar Nfe: "_s + falha);
        manterANota();
        return;
    }
    if (!r.assinadoGravado)
        MensagemOK(u"Não Consegui Salvar a Nota!!!"_s);
    TT_NFS nota;
    try {
        nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(m_contexto.DM().Conexao())).Find(m_regras.cab.autoCod);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // A send that went out and was not authorised: the warning, then the
    // send's own error, each with the reason.
    const auto naoEnviada = [](const QString &texto) {
        MostraMensagem(u"Erro ao enviar Nota Fiscal.\n"_s + texto, u"Aviso"_s);
        MensagemOK(u"Erro ao enviar Nfe: "_s + texto);
    };
    switch (r.desfecho) {
    case DesfechoDoEnvio::Autorizada: {
        status->setText(r.chave + u" - "_s + r.mensagem);
        const QString arquivo = nota.XML().trimmed();
        try {
            ImprimirDanfe(arquivo, true, QFileInfo(arquivo).absolutePath());
        } catch (const std::exception &e) {
            MensagemOK(dfe::MensagemDaExcecao(e));
        }
        if (cbtiponfe->currentText().left(1) == u"1"_s) {
            m_emailFalhou = false;
            EnviarEmail(m_regras.cab.emailcli.trimmed(), m_regras.cliente.DECLI().trimmed(), u"NFE"_s, arquivo,
                        r.chave, numero);
            if (m_emailFalhou)
                MensagemOK(u"Problemas no envio do email da Nota!!!"_s);
        }
        // A document that waited in contingency and went out now waits no
        // more: the panel says so at once, not at the queue's next pass.
        verificarContingencia();
        break;
    }
    case DesfechoDoEnvio::Contingencia: {
        naoEnviada(r.mensagem);
        // The contingency DANFE is the paper the goods travel with: printed
        // only when asked for; its PDF is written beside the XML either way.
        const bool imprimir = MensagemSimNaoComTitulo(u"Deseja imprimir a guia do NF-e em Contingência?"_s, u"Imprimir"_s) == 1;
        const QString arquivo = nota.XML().trimmed();
        try {
            ImprimirDanfe(arquivo, true, QFileInfo(arquivo).absolutePath(), imprimir);
        } catch (const std::exception &e) {
            MensagemOK(dfe::MensagemDaExcecao(e));
        }
        status->setText(u"NF-e emitida em contingência: será enviada quando a SEFAZ responder."_s);
        verificarContingencia();
        break;
    }
    case DesfechoDoEnvio::Rejeitada:
        naoEnviada(QString::number(r.cStat) + u" - "_s + r.mensagem);
        break;
    case DesfechoDoEnvio::Erro:
        // Before the document left: a fault to correct on the stored
        // invoice; the screen keeps it for that.
        status->setText(QString());
        if (r.etapa == EtapaDoEnvio::Assinar)
            MensagemOK(u"Ops,\nEncontramos um Problema com o seu Certificado Digital!"_s);
        else if (r.etapa == EtapaDoEnvio::Enviar)
            naoEnviada(r.mensagem);
        else
            MensagemOK(u"Erro ao enviar Nfe: "_s + QString(r.mensagem).replace(u"\r\n"_s, u"\n"_s));
        m_vivo->NotasFiscais().Clear();
        if (r.etapa != EtapaDoEnvio::Enviar) {
            manterANota();
            return;
        }
        break;
    }
    terminarEnvio();
}

void TF_Nfs::manterANota()
{
    // The screen gave the focus up while it was disabled: the keyboard goes
    // back to "Enviar", as after the invoice was reopened.
    btnenv->setEnabled(true);
    btnenv->setFocus();
}

void TF_Nfs::terminarEnvio()
{
    m_vivo->NotasFiscais().Clear();
    if (m_regras.estado.tagTela == 2) {
        close();
        return;
    }
    m_regras.estado.carregandoANota = false;
    m_regras.estado.notaConsultada = false;
    IniciarNovaNota();
    Edit1->setFocus();
}

void TF_Nfs::ConsultarStatusDoServico()
{
    if (m_enviando)
        return;
    TT_NFS modelo;
    modelo.SetCDEMP(m_contexto.EmpresaAtual().CDEMP());
    modelo.SetMODELO(u"55"_s);
    try {
        TerminalFiscal terminal;
        terminal.PastaSchemas = Fiscal.PastaSchemas.trimmed();
        TDMEnvioDeNotaFiscal(m_contexto.DM().Conexao(), *m_vivo, m_contexto.EmpresaAtual(), m_contexto.ConfigAtual(),
                             terminal, m_contexto.Relogio())
            .ConfigurarVIVoNFe(modelo, false, false);
    } catch (const Error &e) {
        MensagemOK(u"Status do Serviço não validado! Erro :"_s + e.message());
        return;
    }
    if (!arquivoCA.isEmpty())
        m_vivo->Configuracoes().WebServices().setArquivoCA(arquivoCA);
    m_enviando = true;
    // The query holds the screen's component until it ends, as a send does:
    // a new invoice begun meanwhile would configure it again under it.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    setEnabled(false);
    std::shared_ptr<TVIVoNFe> componente = m_vivo;
    dfe::TTarefaDFe::Iniciar(
        this, *componente,
        [componente] {
            // A service that answers it is stopped is a failure to tell, as one that does not answer.
            auto &st = componente->WebServices().StatusServico;
            if (!st.Executar())
                throw Error(st.cStat() > 0 ? u"%1 - %2"_s.arg(st.cStat()).arg(st.xMotivo()) : st.Msg().trimmed());
        },
        [this](const QString &texto) { status->setText(texto); },
        [this, foco](std::exception_ptr falha) {
            m_enviando = false;
            setEnabled(true);
            if (foco)
                foco->setFocus();
            if (falha)
                MensagemOK(u"Status do Serviço não validado! Erro :"_s + dfe::TTarefaDFe::Mensagem(falha));
        });
}

bool TF_Nfs::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1->viewport() && evento->type() == QEvent::ChildPolished) {
        if (auto *editor = qobject_cast<QWidget *>(static_cast<QChildEvent *>(evento)->child())) {
            editor->installEventFilter(this);
            // A text cell takes what its column holds; the text the key
            // that opened it replaces stays selected.
            const int tamanho = ItensDaNotaModel::tamanhoDoTexto(DBGrid1->currentIndex().column());
            if (auto *linha = qobject_cast<QLineEdit *>(editor); linha && tamanho > 0) {
                const int inicio = linha->selectionStart();
                const int selecionados = int(linha->selectedText().size());
                const int cursor = linha->cursorPosition();
                linha->setMaxLength(tamanho);
                if (inicio >= 0)
                    linha->setSelection(std::min(inicio, tamanho), std::clamp(tamanho - inicio, 0, selecionados));
                else
                    linha->setCursorPosition(cursor);
            }
        }
    }
    if (evento->type() == QEvent::KeyPress && objeto->parent() == DBGrid1->viewport() && objeto->isWidgetType()) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->text() == u"+"_s && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // "+" adds an item from a cell being typed too: the cell's value
            // is put down first (a value the row refuses is dropped, as Esc
            // drops it), and the lookup runs once the editor is gone.
            auto *editor = static_cast<QWidget *>(objeto);
            QMetaObject::invokeMethod(DBGrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
            if (DBGrid1->indexWidget(DBGrid1->currentIndex()) == editor)
                QMetaObject::invokeMethod(DBGrid1, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            QMetaObject::invokeMethod(this, [this] { SpeedButton6Click(); }, Qt::QueuedConnection);
            return true;
        }
        if (k->key() == Qt::Key_F9) {
            // F9 fills down what was typed: the cell's value is put down
            // first (the fill read the value the cell had before, and the
            // typed one was lost). A value the row refuses fills nothing.
            auto *editor = static_cast<QWidget *>(objeto);
            QMetaObject::invokeMethod(DBGrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
            const bool aberto = DBGrid1->indexWidget(DBGrid1->currentIndex()) == editor;
            const bool recusado = aberto || m_itens->recusouOUltimoValor();
            if (aberto)
                QMetaObject::invokeMethod(DBGrid1, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            DBGrid1->setFocus();
            if (!recusado)
                Button1Click();
            return true;
        }
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Tab and Shift+Tab in a cell put its value down and go to the
            // next or the previous cell: the post resets the items under the
            // editor, and the grid's own move went with it.
            auto *editor = static_cast<QWidget *>(objeto);
            const bool proxima = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            QMetaObject::invokeMethod(DBGrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
            if (DBGrid1->indexWidget(DBGrid1->currentIndex()) == editor) {
                // A value the row refused: the grid ends the editor and moves as it would.
                QMetaObject::invokeMethod(DBGrid1, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint,
                                                proxima ? QAbstractItemDelegate::EditNextItem
                                                        : QAbstractItemDelegate::EditPreviousItem));
            } else {
                QKeyEvent tecla(QEvent::KeyPress, proxima ? Qt::Key_Tab : Qt::Key_Backtab,
                                proxima ? Qt::NoModifier : Qt::ShiftModifier);
                QApplication::sendEvent(DBGrid1, &tecla);
            }
            return true;
        }
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
             || k->key() == Qt::Key_PageDown)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Up and Down put the value down too and the grid then moves
            // from the cell: left to the grid, the post reset the items
            // between its taking the keys back and its move, and it was
            // left with no current cell. A value the row refused is dropped.
            auto *editor = static_cast<QWidget *>(objeto);
            QMetaObject::invokeMethod(DBGrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
            if (DBGrid1->indexWidget(DBGrid1->currentIndex()) == editor)
                QMetaObject::invokeMethod(DBGrid1, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            DBGrid1->setFocus();
            QKeyEvent tecla(QEvent::KeyPress, k->key(), k->modifiers());
            QApplication::sendEvent(DBGrid1, &tecla);
            return true;
        }
    }
    if (objeto == DBEdit30 && evento->type() == QEvent::FocusIn)
        DBEdit30Enter();
    // Entering the list refills it; coming back from its own popup is no entering.
    if (objeto == cbempcad && evento->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
        cbempcadEnter();
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (objeto == DBEdit4 && tecla == Qt::Key_F3) {
            SpeedButton2Click();
            return true;
        }
        if (objeto == Edit1 && tecla == Qt::Key_F5) {
            SpeedButton12Click();
            return true;
        }
        if (objeto == DBEdit7 && tecla == Qt::Key_F4) {
            SpeedButton3Click();
            return true;
        }
        if (objeto == DBEdit1 && tecla == Qt::Key_F2) {
            SpeedButton4Click();
            return true;
        }
        if (objeto == cbnota && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (cbnota->currentText().trimmed().isEmpty())
                DBGrid1->setFocus();
            else
                btnconsultarClick();
            return true;
        }
    }
    if (objeto == memObsNota && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Enter on the eighth line goes no further down.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (memObsNota->document()->blockCount() >= 8
                || linhasDasObservacoes(memObsNota->toPlainText().split(u'\n')) >= 8))
            return true;
    }
    if (objeto == Memo2 && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        Memo2->hide();
        return true;
    }
    if (objeto == DBEdit23 && evento->type() == QEvent::KeyRelease) {
        // The total shown keeps its thousands marks, which the reading skips.
        if (const std::optional<QString> texto =
                controles::pedirValor(this, u"Nota Fiscal de Saida"_s, u"Informe o Valor da nota"_s, DBEdit23->text())) {
            QString t = *texto;
            t.remove(u'-').remove(u'/');
            if (const auto v = Currency::parse(t)) {
                m_regras.cab.catotalNota = *v;
                m_regras.estado.totalDigitado = true;
                mostrarCabecalho();
            }
        }
        return true;
    }
    if (objeto == DBGrid1 && evento->type() == QEvent::FocusIn && !m_descartandoCelula && !DBGrid1Enter())
        return true;
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        switch (k->key()) {
        case Qt::Key_F9: Button1Click(); return true;
        case Qt::Key_F4: DBEdit7->setFocus(); return true;
        case Qt::Key_F3: DBEdit4->setFocus(); return true;
        case Qt::Key_F2: AbrirDadosDoVeiculo(); return true;
        case Qt::Key_F1: AbrirTextoDoItem(); return true;
        case Qt::Key_F5: {
            if (const std::optional<QString> texto = controles::pedirValor(this, u"ICMS"_s, u"Perc%"_s, u"0"_s)) {
                if (const auto v = LerValor(*texto)) {
                    sobreTodosOsItens(m_regras, [&] { m_regras.AplicarAliquotaATodos(*v); });
                    depoisDasRegras();
                }
            }
            return true;
        }
        case Qt::Key_Plus: SpeedButton6Click(); return true;
        case Qt::Key_Down: {
            // Down on the last item (or on an empty grid) opens a row for a typed item code.
            const QModelIndex atual = DBGrid1->currentIndex();
            const int ultima = m_itens->rowCount() - 1;
            // The keypad's Down is Down too.
            if ((ultima >= 0 && atual.row() != ultima) || m_itens->ehLinhaNova(ultima)
                || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                break;
            m_itens->abrirLinhaNova();
            DBGrid1->setCurrentIndex(m_itens->index(ultima + 1, ItensDaNotaModel::cditem));
            return true;
        }
        case Qt::Key_Escape: {
            // Esc on the row for a typed code gives it up, as a row being
            // inserted is given up; it is not the window's Esc, which
            // closes the screen and the invoice with it.
            const int ultima = m_itens->rowCount() - 1;
            if (!m_itens->ehLinhaNova(ultima) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                break;
            const int coluna = std::max(DBGrid1->currentIndex().column(), 0);
            m_itens->soltarLinhaNova();
            if (ultima > 0)
                DBGrid1->setCurrentIndex(m_itens->index(ultima - 1, coluna));
            return true;
        }
        default: break;
        }
        if (k->text() == u"+"_s) {
            SpeedButton6Click();
            return true;
        }
    }
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyRelease
        && m_regras.cab.cdcli == 0 && DBEdit4->text().trimmed().isEmpty()) {
        MensagemOK(u"Por favor informe o cliente!"_s);
        DBEdit4->setFocus();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void setupNfeScreens(shell::RegistroDeTelas &telas)
{
    telas.registrar(u"TF_Nfs"_s, [](shell::IContextoDoMenu &c, QWidget *dono) { return new TF_Nfs(c, dono); });
    telas.registrar(u"Tf_ImportaProdutos"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        auto *nota = dynamic_cast<TF_Nfs *>(dono);
        return nota ? new Tf_ImportaProdutos(c, nota->regras(), dono) : nullptr;
    });
    telas.registrar(u"TF_CadCFOP"_s,
                    [](shell::IContextoDoMenu &c, QWidget *dono) { return new TF_CadCFOP(c, dono); });
}

} // namespace vx::nfe
