#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "stock/forms/CamposDoEstoque.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/SystemInfo.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/forms/PainelSefaz.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/component/ManifestoDoDestinatario.h"
#include "stock/products/ListasDoEstoque.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

QString valor(Currency c) { return c.toString(2); }
QString data(const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); }

// Columns of the item grid: caption, the value shown, and whether the user
// corrects it here.
struct ColunaDoItem
{
    const char16_t *titulo;
    QString (*texto)(const ItemDaNFe &);
    bool editavel;
};
const ColunaDoItem kColunasDoItem[] = {
    {u"Código", [](const ItemDaNFe &i) { return i.cProd; }, false},
    {u"cEANTrib", [](const ItemDaNFe &i) { return i.cEANTrib; }, false},
    {u"Descrição", [](const ItemDaNFe &i) { return i.xProd; }, false},
    {u"FATOR X", [](const ItemDaNFe &i) { return NumeroExibido(i.FatorX, 4, 2); }, true},
    {u"uTrib", [](const ItemDaNFe &i) { return i.uTrib; }, false},
    {u"qTrib", [](const ItemDaNFe &i) { return NumeroExibido(i.qTrib, 4, 2); }, false},
    {u"vUnTrib", [](const ItemDaNFe &i) { return NumeroExibido(i.vUnTrib, 4, 2); }, false},
    {u"Preço", [](const ItemDaNFe &i) { return NumeroExibido(i.vUnCom, 4, 2); }, true},
    {u"Desc.", [](const ItemDaNFe &i) { return NumeroExibido(i.vDesc, 4, 2); }, true},
    {u"Total", [](const ItemDaNFe &i) { return NumeroExibido(i.vProd, 4, 2); }, false},
    {u"NCM", [](const ItemDaNFe &i) { return i.NCM; }, false},
    {u"CFOP", [](const ItemDaNFe &i) { return i.CFOP; }, false},
    {u"CEST", [](const ItemDaNFe &i) { return i.CEST; }, false},
    {u"CSOSN", [](const ItemDaNFe &i) { return i.CSOSN; }, false},
    {u"CST_ICMS", [](const ItemDaNFe &i) { return i.CST_ICMS; }, false},
    {u"PercICMS", [](const ItemDaNFe &i) { return valor(i.pICMS); }, false},
    {u"ICMS", [](const ItemDaNFe &i) { return valor(i.vICMS); }, false},
    {u"PercIPI", [](const ItemDaNFe &i) { return valor(i.pIPI); }, false},
    {u"IPI", [](const ItemDaNFe &i) { return valor(i.vIPI); }, false},
    {u"CST_PIS", [](const ItemDaNFe &i) { return i.CST_PIS; }, false},
    {u"CST_COFINS", [](const ItemDaNFe &i) { return i.CST_COFINS; }, false},
    {u"Barcode", [](const ItemDaNFe &i) { return i.cEAN; }, false},
    {u"UND", [](const ItemDaNFe &i) { return i.uCom; }, false},
    {u"QTDE", [](const ItemDaNFe &i) { return NumeroExibido(i.qCom, 4, 2); }, true},
    {u"Associado", [](const ItemDaNFe &i) { return i.CDItem > 0 ? QString::number(i.CDItem) : QString(); }, false},
};
constexpr int kColFator = 3, kColPreco = 7, kColDesc = 8, kColQtde = 23;

struct ColunaDaNota
{
    const char16_t *titulo;
    QString (*texto)(const NFeDoFornecedor &);
};
const ColunaDaNota kColunasDaNota[] = {
    {u"Nota", [](const NFeDoFornecedor &n) { return n.cNF; }},
    {u"Modelo", [](const NFeDoFornecedor &n) { return QString::number(n.Modelo); }},
    {u"Serie", [](const NFeDoFornecedor &n) { return n.Serie; }},
    {u"Emissao", [](const NFeDoFornecedor &n) { return data(n.dhEmi); }},
    {u"Fornecedor", [](const NFeDoFornecedor &n) { return n.xNome; }},
    {u"CNPJ", [](const NFeDoFornecedor &n) { return n.CNPJCPF; }},
    {u"IE", [](const NFeDoFornecedor &n) { return n.ie; }},
    {u"FONE", [](const NFeDoFornecedor &n) { return n.Fone; }},
    {u"SUBTOTAL", [](const NFeDoFornecedor &n) { return valor(n.vProd); }},
    {u"DESC", [](const NFeDoFornecedor &n) { return valor(n.vDesc); }},
    {u"TOTAL", [](const NFeDoFornecedor &n) { return valor(n.vNF); }},
    {u"ENDERECO", [](const NFeDoFornecedor &n) { return n.xLgr; }},
    {u"NUMERO", [](const NFeDoFornecedor &n) { return n.nro; }},
    {u"BAIRRO", [](const NFeDoFornecedor &n) { return n.xBairro; }},
    {u"CIDADE", [](const NFeDoFornecedor &n) { return n.xMun; }},
    {u"UF", [](const NFeDoFornecedor &n) { return n.UF; }},
    {u"Natureza da Operação", [](const NFeDoFornecedor &n) { return n.natOp; }},
    {u"BCALCST", [](const NFeDoFornecedor &n) { return valor(n.vBCST); }},
    {u"ICMSST", [](const NFeDoFornecedor &n) { return valor(n.vST); }},
    {u"BCALCICMS", [](const NFeDoFornecedor &n) { return valor(n.vBC); }},
    {u"VlIcms", [](const NFeDoFornecedor &n) { return valor(n.vICMS); }},
    {u"vFrete", [](const NFeDoFornecedor &n) { return valor(n.vFrete); }},
    {u"ChaveNFe", [](const NFeDoFornecedor &n) { return n.ChaveNFe; }},
    {u"Protocolo", [](const NFeDoFornecedor &n) { return n.Protocolo; }},
    {u"xMotivo", [](const NFeDoFornecedor &n) { return n.xMotivo; }},
    {u"CRT", [](const NFeDoFornecedor &n) { return QString::number(n.CRT); }},
};

} // namespace

TF_ImpXmlNFEnt::TF_ImpXmlNFEnt(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ImpXmlNFEnt"_s);
    setWindowTitle(u"Importar arquivos XML das Notas de Entrada"_s);
    montarTela();
    criarMenuSefaz();
}

TF_ImpXmlNFEnt::~TF_ImpXmlNFEnt() = default;

void TF_ImpXmlNFEnt::montarTela()
{
    auto *raiz = new QVBoxLayout(this);
    auto *caminho = new QHBoxLayout;
    caminho->addWidget(new QLabel(u"Local do arquivo XML"_s, this));
    edtCaminhoDaPasta = new QLineEdit(this);
    edtCaminhoDaPasta->setObjectName(u"edtCaminhoDaPasta"_s);
    caminho->addWidget(edtCaminhoDaPasta, 1);
    SpeedButton1 = new QPushButton(u"..."_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setAutoDefault(false);
    caminho->addWidget(SpeedButton1);
    raiz->addLayout(caminho);

    auto *controleSefaz = new QHBoxLayout;
    controleSefaz->addStretch();
    btnAlternarSefaz = new QPushButton(u"> Area SEFAZ"_s, this);
    btnAlternarSefaz->setObjectName(u"btnAlternarSefaz"_s);
    btnAlternarSefaz->setAutoDefault(false);
    controleSefaz->addWidget(btnAlternarSefaz);
    raiz->addLayout(controleSefaz);
    pnlSefaz = new nfe::PainelSefaz(m_contexto, this);
    pnlSefaz->hide();
    // A note chosen in the SEFAZ list comes into this screen's grids.
    pnlSefaz->AoCarregarNota = [this](const QString &, const QString &xml) {
        CarregarXmlDaSefaz(xml);
        DBGrid1->setFocus();
    };
    raiz->addWidget(pnlSefaz, 1);

    raiz->addWidget(new QLabel(u"Nota Fiscal de Entrada"_s, this));
    DBGrid1 = new QTableWidget(0, int(std::size(kColunasDaNota)), this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    QStringList titulos;
    for (const ColunaDaNota &c : kColunasDaNota)
        titulos << QString::fromUtf16(c.titulo);
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMaximumHeight(90);
    raiz->addWidget(DBGrid1);

    raiz->addWidget(new QLabel(u"Itens da Nota"_s, this));
    DBGrid2 = new QTableWidget(0, int(std::size(kColunasDoItem)), this);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    titulos.clear();
    for (const ColunaDoItem &c : kColunasDoItem)
        titulos << QString::fromUtf16(c.titulo);
    DBGrid2->setHorizontalHeaderLabels(titulos);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->installEventFilter(this);
    raiz->addWidget(DBGrid2, 1);

    auto *rodape = new QHBoxLayout;
    auto *associacao = new QGridLayout;
    associacao->addWidget(new QLabel(u"Código:"_s, this), 0, 0);
    lbCodigo = new QLabel(this);
    lbCodigo->setObjectName(u"lbCodigo"_s);
    associacao->addWidget(lbCodigo, 0, 1);
    associacao->addWidget(new QLabel(u"Total de Produtos"_s, this), 0, 2);
    lbtotalProdutos = new QLabel(u"0,00"_s, this);
    lbtotalProdutos->setObjectName(u"lbtotalProdutos"_s);
    associacao->addWidget(lbtotalProdutos, 0, 3);
    associacao->addWidget(new QLabel(u"Item:"_s, this), 1, 0);
    lbDeitem = new QLabel(this);
    lbDeitem->setObjectName(u"lbDeitem"_s);
    associacao->addWidget(lbDeitem, 1, 1);
    associacao->addWidget(new QLabel(u"Associar ao Item:"_s, this), 1, 2);
    edtCDItem = new QLineEdit(this);
    edtCDItem->setObjectName(u"edtCDItem"_s);
    edtCDItem->setToolTip(u"Trocar por outro produto"_s);
    edtCDItem->installEventFilter(this);
    associacao->addWidget(edtCDItem, 1, 3);
    btnPesquisar = new QPushButton(u"F2"_s, this);
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    btnPesquisar->setAutoDefault(false);
    associacao->addWidget(btnPesquisar, 1, 4);
    rodape->addLayout(associacao);
    chkNfOutra = new QCheckBox(this);
    chkNfOutra->setObjectName(u"chkNfOutra"_s);
    chkNfOutra->setToolTip(u"Nota emitida para outra empresa"_s);
    rodape->addWidget(chkNfOutra);
    rodape->addStretch();
    const auto botao = [this, rodape](QPushButton *&b, const char *nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        rodape->addWidget(b);
    };
    botao(btnImportar, "btnImportar", u"Importar"_s, u"Importar os dados da tela para o sistema"_s);
    botao(btnLimparTela, "btnLimparTela", u"Limpar"_s, u"Limpar a tela"_s);
    botao(btnCarregarXml, "btnCarregarXml", u"Carregar XML"_s, u"Carregar o arquivo XML informado"_s);
    botao(btnSair, "btnSair", u"Sair"_s, u"Sair ou Fechar"_s);
    raiz->addLayout(rodape);
    lbSefaz = new QLabel(this);
    lbSefaz->setObjectName(u"lbSefaz"_s);
    lbSefaz->setWordWrap(true);
    raiz->addWidget(lbSefaz);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString nome = QFileDialog::getOpenFileName(this, u"Arquivo XML da nota"_s, edtCaminhoDaPasta->text(),
                                                          u"XML (*.xml)"_s);
        if (nome.trimmed().isEmpty())
            return;
        edtCaminhoDaPasta->setText(nome);
        LerXmlDaNota();
    });
    connect(btnCarregarXml, &QPushButton::clicked, this, [this] { LerXmlDaNota(); });
    connect(btnAlternarSefaz, &QPushButton::clicked, this, [this] { MostrarAreaSefaz(pnlSefaz->isHidden()); });
    connect(btnLimparTela, &QPushButton::clicked, this, [this] { LimparTela(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] {
        try {
            ImportarNota();
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        MensagemOK(u"Nota Fiscal Importada com Sucesso!"_s);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        Q_EMIT fechada();
        close();
    });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { PesquisarProduto(); });
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { mostrarItemAtual(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha >= 0 && linha != anterior && !m_preenchendo)
            procurarFornecedor();
    });
    // A manifest accepted colours the invoice of that key.
    connect(pnlSefaz, &nfe::PainelSefaz::trabalhoConcluido, this, [this] { ColorirNota(); });
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int l, int c) { itemEditado(l, c); });
}

AmbienteDoRecebimento TF_ImpXmlNFEnt::ambiente() const
{
    return AmbienteDaSessao(m_contexto);
}

void TF_ImpXmlNFEnt::lerComTratamento(const std::function<NFeDoFornecedor()> &ler)
{
    m_nota.reset();
    m_fornecedor = 0;
    try {
        NFeDoFornecedor n = ler();
        Session &s = m_contexto.DM().Conexao();
        PreAssociar(s, n, FornecedorDoEmitente(s, n.CNPJCPF, n.ie));
        m_nota = std::move(n);
    } catch (...) {
        mostrarNota();
        throw;
    }
    mostrarNota();
}

void TF_ImpXmlNFEnt::LerXmlDaNota()
{
    const QString caminho = edtCaminhoDaPasta->text().trimmed();
    if (caminho.isEmpty()) {
        m_nota.reset();
        mostrarNota();
        return;
    }
    try {
        lerComTratamento([&] { return LerArquivoDaNFe(caminho, ConfiguracaoDaImportacao()); });
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ImpXmlNFEnt::CarregarXmlDaSefaz(const QString &xml)
{
    lerComTratamento([&] { return LerNFeDoFornecedor(xml, ConfiguracaoDaImportacao()); });
    edtCaminhoDaPasta->setText(u"XML carregado da SEFAZ"_s);
}

nfe::ConferenciaDaAutorizacao TF_ImpXmlNFEnt::conferirNaSefaz(const NFeDoFornecedor &nota)
{
    if (m_conferir)
        return m_conferir(nota);
    nfe::ConferenciaDaAutorizacao r;
    std::shared_ptr<nfe::TVIVoNFe> componente;
    try {
        componente = nfe::FabricaPadrao(m_contexto)(m_contexto.EmpresaAtual(), nfe::TpcnModeloDF::moNFe);
    } catch (const Error &e) {
        r.mensagem = u"Não foi possível consultar a NF-e na SEFAZ (%1): a nota foi conferida só pelo XML e pela "
                     "assinatura."_s.arg(e.message());
        return r;
    }
    ExecutarComProgresso(this, u"Consulta na SEFAZ"_s, u"Consultando a NF-e %1 na SEFAZ..."_s.arg(nota.Chave()), false,
                         [&](AndamentoDoTrabalho &) { r = ConferirNaSefaz(*componente, nota); });
    return r;
}

int TF_ImpXmlNFEnt::ImportarNota()
{
    if (!m_nota)
        throw Error(MensagensDaImportacao::SemXml);
    // Before anything enters the stock: the authority's register of the key
    // must be this very document.
    const nfe::ConferenciaDaAutorizacao conferencia = conferirNaSefaz(*m_nota);
    lbSefaz->setText(conferencia.mensagem);
    if (!conferencia.permiteEntrada())
        throw Error(u"A NF-e foi recusada:\n"_s + conferencia.mensagem);
    OpcoesDaImportacao o;
    o.outraEmpresa = chkNfOutra->isChecked();
    const AmbienteDoRecebimento a = ambiente();
    const int nrreq = ImportarNFe(m_contexto.DM().Conexao(), *m_nota, o, a);
    Q_EMIT notaImportada(nrreq, a.empresaLogada);
    return nrreq;
}

int TF_ImpXmlNFEnt::ImportarXmlDaSefaz(const QString &xml)
{
    CarregarXmlDaSefaz(xml);
    return ImportarNota();
}

void TF_ImpXmlNFEnt::MostrarAreaSefaz(bool aberta)
{
    pnlSefaz->setVisible(aberta);
    btnAlternarSefaz->setText(aberta ? u"v Area SEFAZ"_s : u"> Area SEFAZ"_s);
}

void TF_ImpXmlNFEnt::LimparTela()
{
    m_nota.reset();
    m_fornecedor = 0;
    edtCaminhoDaPasta->clear();
    pnlSefaz->lblRetornoSefaz->clear();
    mostrarNota();
}

void TF_ImpXmlNFEnt::mostrarNota()
{
    m_preenchendo = true;
    DBGrid1->setRowCount(m_nota ? 1 : 0);
    DBGrid2->setRowCount(0);
    if (m_nota) {
        for (int c = 0; c < int(std::size(kColunasDaNota)); ++c)
            DBGrid1->setItem(0, c, new QTableWidgetItem(kColunasDaNota[c].texto(*m_nota)));
        DBGrid2->setRowCount(int(m_nota->itens.size()));
        for (int l = 0; l < m_nota->itens.size(); ++l)
            for (int c = 0; c < int(std::size(kColunasDoItem)); ++c) {
                auto *it = new QTableWidgetItem(kColunasDoItem[c].texto(m_nota->itens.at(l)));
                if (!kColunasDoItem[c].editavel)
                    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                DBGrid2->setItem(l, c, it);
            }
    }
    lbtotalProdutos->setText((m_nota ? m_nota->TotalDeProdutos() : Currency()).toString(2));
    m_preenchendo = false;
    if (m_nota) {
        DBGrid1->setCurrentCell(-1, -1);
        DBGrid1->setCurrentCell(0, 0);
    } else {
        m_fornecedor = 0;
    }
    ColorirNota();
    if (m_nota && !m_nota->itens.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
    mostrarItemAtual();
}

void TF_ImpXmlNFEnt::procurarFornecedor()
{
    m_fornecedor = 0;
    if (!m_nota)
        return;
    try {
        m_fornecedor = FornecedorDoEmitente(m_contexto.DM().Conexao(), m_nota->CNPJCPF, m_nota->ie);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ImpXmlNFEnt::ColorirNota()
{
    QColor cor;
    if (m_nota) {
        try {
            cor = nfe::PainelSefaz::CorDoEvento(nfe::TManifestoDoDestinatario::EventoRegistradoDaChave(
                m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(), m_nota->Chave()));
        } catch (const Error &e) {
            // The colour only tells; the invoice stays usable without it.
            GravaLogDiarioSeguro(u"TF_ImpXmlNFEnt > ColorirNota"_s, u"Erro ao ler o manifesto da nota"_s, &e);
        }
    }
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        if (QTableWidgetItem *it = DBGrid1->item(0, c)) {
            it->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
            it->setForeground(cor.isValid() ? QBrush(Qt::black) : QBrush());
        }
}

void TF_ImpXmlNFEnt::criarMenuSefaz()
{
    PopupMenuSefaz = new QMenu(this);
    PopupMenuSefaz->setObjectName(u"PopupMenuSefaz"_s);
    const auto item = [this](QMenu *menu, const char *nome, const QString &texto, auto acao) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    item(PopupMenuSefaz, "miConsultarSefaz", u"Consultar SEFAZ"_s, [this] { pnlSefaz->ConsultarPendentes(); });
    item(PopupMenuSefaz, "miCarregarSefaz", u"Carregar nota escolhida"_s, [this] { pnlSefaz->CarregarNotaEscolhida(); });
    PopupMenuSefaz->addSeparator()->setObjectName(u"miSeparadorPopup1"_s);
    nfe::PainelSefaz::AcrescentarManifestos(
        PopupMenuSefaz, {"miManifestar", "miCiencia", "miConfirmacao", "miDesconhecimento", "miOperNaoRealizada"},
        [this](nfe::TipoDeManifesto tipo) { pnlSefaz->ManifestarChaves(tipo, chavesDaOrigem()); });
    PopupMenuSefaz->addSeparator()->setObjectName(u"miSeparadorPopup2"_s);
    item(PopupMenuSefaz, "miAlternarSefaz", btnAlternarSefaz->text(),
         [this] { MostrarAreaSefaz(pnlSefaz->isHidden()); });
    for (QTableWidget *g : {pnlSefaz->grdSefaz, DBGrid1}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QTableWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { MenuDe(g)->popup(g->viewport()->mapToGlobal(p)); });
    }
}

QStringList TF_ImpXmlNFEnt::chavesDaOrigem() const
{
    // Opened on the invoice grid, the menu manifests the invoice on screen;
    // on the SEFAZ list, its marked rows (else its current row).
    if (m_origem == DBGrid1)
        return m_nota && m_nota->Chave().size() == 44 ? QStringList{m_nota->Chave()} : QStringList{};
    return pnlSefaz->ChavesMarcadas();
}

QMenu *TF_ImpXmlNFEnt::MenuDe(QTableWidget *origem)
{
    m_origem = origem;
    const bool daLista = origem == pnlSefaz->grdSefaz;
    const auto acao = [this](const char *nome) {
        return PopupMenuSefaz->findChild<QAction *>(QString::fromLatin1(nome));
    };
    acao("miCarregarSefaz")->setVisible(daLista);
    acao("miSeparadorPopup1")->setVisible(daLista);
    const bool temLinha = daLista ? pnlSefaz->grdSefaz->currentRow() >= 0 && !pnlSefaz->Notas().isEmpty()
                                  : m_nota.has_value() && DBGrid1->rowCount() > 0;
    acao("miManifestar")->setEnabled(temLinha);
    acao("miAlternarSefaz")->setText(btnAlternarSefaz->text());
    return PopupMenuSefaz;
}

void TF_ImpXmlNFEnt::mostrarItemAtual()
{
    edtCDItem->clear();
    lbDeitem->clear();
    lbCodigo->clear();
    const int l = DBGrid2->currentRow();
    if (!m_nota || l < 0 || l >= m_nota->itens.size())
        return;
    const ItemDaNFe &i = m_nota->itens.at(l);
    if (i.CDItem <= 0 || i.cProd.trimmed().isEmpty())
        return;
    try {
        const QString descricao =
            ListasDoEstoque(m_contexto.DM().Conexao()).DescricaoDoProduto(i.CDItem).value_or(QString());
        lbDeitem->setText(descricao);
        lbCodigo->setText(QString::number(i.CDItem));
        edtCDItem->setText(QString::number(i.CDItem));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ImpXmlNFEnt::itemEditado(int linha, int coluna)
{
    if (m_preenchendo || !m_nota || linha < 0 || linha >= m_nota->itens.size())
        return;
    ItemDaNFe &i = m_nota->itens[linha];
    QTableWidgetItem *celula = DBGrid2->item(linha, coluna);
    const std::optional<Currency> v = Currency::parse(celula->text().trimmed().replace(u'.', u','));
    Currency *alvo = coluna == kColFator ? &i.FatorX
                     : coluna == kColPreco ? &i.vUnCom
                     : coluna == kColDesc  ? &i.vDesc
                     : coluna == kColQtde  ? &i.qCom
                                           : nullptr;
    if (!alvo)
        return;
    if (!v || *v < Currency() || (coluna == kColFator && *v == Currency())) {
        // A factor of 0 would divide the unit price by zero: the row keeps
        // what it had.
        MensagemOK(coluna == kColFator ? u"Informe um fator maior que zero."_s : u"Informe um valor válido."_s);
    } else {
        *alvo = *v;
        i.qTrib = i.qCom * i.FatorX;
        i.vUnTrib = i.vUnCom / i.FatorX;
    }
    m_preenchendo = true;
    for (int c = 0; c < int(std::size(kColunasDoItem)); ++c)
        if (QTableWidgetItem *it = DBGrid2->item(linha, c))
            it->setText(kColunasDoItem[c].texto(i));
    m_preenchendo = false;
    lbtotalProdutos->setText(m_nota->TotalDeProdutos().toString(2));
}

void TF_ImpXmlNFEnt::AssociarItem()
{
    const int l = DBGrid2->currentRow();
    if (!m_nota || l < 0 || l >= m_nota->itens.size())
        return;
    const QString texto = edtCDItem->text().trimmed();
    if (!texto.isEmpty()) {
        const int codigo = texto.toInt();
        bool existe = false;
        try {
            existe = codigo > 0 && ListasDoEstoque(m_contexto.DM().Conexao()).ExisteProduto(codigo);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        if (!existe) {
            MensagemOK(u"Produto não encontrado!"_s);
            edtCDItem->clear();
            return;
        }
        m_nota->itens[l].CDItem = codigo;
        m_preenchendo = true;
        DBGrid2->item(l, int(std::size(kColunasDoItem)) - 1)->setText(QString::number(codigo));
        m_preenchendo = false;
        mostrarItemAtual();
    }
    DBGrid2->setFocus();
}

void TF_ImpXmlNFEnt::PesquisarProduto()
{
    if (!m_nota || DBGrid2->currentRow() < 0)
        return;
    shell::PedidoDeConsulta p;
    p.campos = {u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s, u"cod_do_fab"_s, u"barcodeit"_s};
    p.titulos = {u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s, u"CódigoNF"_s, u"Código de Barras"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido()) {
        edtCDItem->setText(r.valor);
        edtCDItem->setFocus();
    }
}

bool TF_ImpXmlNFEnt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_F2 && (watched == edtCDItem || watched == DBGrid2)) {
        PesquisarProduto();
        return true;
    }
    if (watched == edtCDItem) {
        if (ui::controles::ehEnter(k)) {
            AssociarItem();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit()) {
            MensagemOK(u"\rInforme somente números!"_s);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vx::stock
