#include "registers/forms/Tf_ConsClientInat.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CLI.h"
#include "core/orm/SimpleDAO.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/Tf_cadcli.h"

#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QRadioButton *Opcao(QWidget *dono, const char *nome, const QString &texto, QBoxLayout *onde)
{
    auto *r = new QRadioButton(texto, dono);
    r->setObjectName(QString::fromLatin1(nome));
    onde->addWidget(r);
    return r;
}

QDate DataDaCaixa(const QLineEdit *caixa)
{
    const QDate d = QDate::fromString(caixa->text(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"\"%1\" não é uma data válida."_s.arg(caixa->text()));
    return d;
}

void Preencher(QTableWidget *grade, const QList<QStringList> &linhas)
{
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas.at(i).size(); ++c)
            grade->setItem(i, c, new QTableWidgetItem(linhas.at(i).at(c)));
}

} // namespace

Tf_ConsClientInat::Tf_ConsClientInat(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_ConsClientInat"_s);
    setWindowTitle(u"Clientes Ativos e Inativos"_s);
    auto *raiz = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Período Pesquisar"_s, this));
    ini = CaixaDoCadastro(this, "ini", 0);
    fin = CaixaDoCadastro(this, "fin", 0);
    for (QLineEdit *e : {ini, fin})
        e->setInputMask(u"99/99/9999;_"_s);
    ui::TeclasDaTela::de(this).enterAvanca({ini, fin});
    topo->addWidget(ini);
    topo->addWidget(new QLabel(u"Até"_s, this));
    topo->addWidget(fin);
    auto *situacao = new QHBoxLayout;
    rbAtivos = Opcao(this, "rbAtivos", u"Ativos"_s, situacao);
    rbInativos = Opcao(this, "rbInativos", u"Inativos"_s, situacao);
    rbInativos->setChecked(true);
    topo->addLayout(situacao);
    BitBtn1 = BotaoDaBarra(this, topo, "BitBtn1", u"OK"_s);
    topo->addStretch();
    raiz->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *geral = new QWidget(PageControl1);
    auto *g = new QVBoxLayout(geral);
    qview = new ModeloPaginado(contexto.DM().Conexao().info(), ClientesInativos::Colunas(), 200, this);
    qview->DefinirCalculada(u"ST"_s, [this](const ModeloPaginado &, int linha) -> QVariant {
        return marcado(linha) ? u"*"_s : u" "_s;
    });
    qview->DefinirPapel([this](const ModeloPaginado &, int linha, int, int papel) -> QVariant {
        if (papel == Qt::ForegroundRole && marcado(linha))
            return QBrush(QColor(128, 128, 128));
        return {};
    });
    DBGrid1 = new QTableView(geral);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(qview);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    g->addWidget(DBGrid1, 1);
    auto *progresso = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(geral);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setRange(0, 0);
    ProgressBar1->hide();
    btCancelar = new QPushButton(u"Cancelar"_s, geral);
    btCancelar->setObjectName(u"btCancelar"_s);
    btCancelar->setAutoDefault(false);
    btCancelar->hide();
    progresso->addWidget(ProgressBar1, 1);
    progresso->addWidget(btCancelar);
    g->addLayout(progresso);
    PageControl1->addTab(geral, u"Geral"_s);

    auto *desempenho = new QWidget(PageControl1);
    auto *d = new QVBoxLayout(desempenho);
    auto *avaliacao = new QHBoxLayout;
    lbAvaliacaoIni = new QLabel(desempenho);
    lbAvaliacaoIni->setObjectName(u"lbAvaliacaoIni"_s);
    lbAvaliacaoFim = new QLabel(desempenho);
    lbAvaliacaoFim->setObjectName(u"lbAvaliacaoFim"_s);
    avaliacao->addWidget(new QLabel(u"Avaliação entre:"_s, desempenho));
    avaliacao->addWidget(lbAvaliacaoIni);
    avaliacao->addWidget(new QLabel(u"e"_s, desempenho));
    avaliacao->addWidget(lbAvaliacaoFim);
    avaliacao->addStretch();
    d->addLayout(avaliacao);
    auto *grades = new QHBoxLayout;
    auto *mensal = new QGroupBox(u"Mensal"_s, desempenho);
    auto *m = new QVBoxLayout(mensal);
    grdMensal = GradeDoCadastro(mensal, "grdMensal", {u"Ano"_s, u"Mes"_s, u"Total"_s, u"Qtde"_s});
    m->addWidget(grdMensal);
    auto *vendedor = new QGroupBox(u"Por Vendedor"_s, desempenho);
    auto *v = new QVBoxLayout(vendedor);
    grdVendedor = GradeDoCadastro(vendedor, "grdVendedor", {u"Vendedor"_s, u"Total"_s, u"Qtde Ped"_s});
    v->addWidget(grdVendedor);
    grades->addWidget(mensal);
    grades->addWidget(vendedor);
    d->addLayout(grades, 1);
    PageControl1->addTab(desempenho, u"Desempenho Individual"_s);
    raiz->addWidget(PageControl1, 1);

    auto *barra = new QHBoxLayout;
    auto *ordem = new QGroupBox(u"Ordem"_s, this);
    auto *o = new QHBoxLayout(ordem);
    rbCliente = Opcao(ordem, "rbCliente", u"Cliente"_s, o);
    rbTotal = Opcao(ordem, "rbTotal", u"Total"_s, o);
    rbQtde = Opcao(ordem, "rbQtde", u"Qtde"_s, o);
    rbAtualizado = Opcao(ordem, "rbAtualizado", u"Atualizado"_s, o);
    rbCliente->setChecked(true);
    barra->addWidget(ordem);
    barra->addWidget(new QLabel(u"Clientes:"_s, this));
    lbClientes = new QLabel(u"0"_s, this);
    lbClientes->setObjectName(u"lbClientes"_s);
    barra->addWidget(lbClientes);
    BitBtn5 = BotaoDaBarra(this, barra, "BitBtn5", u"I"_s);
    BitBtn5->setToolTip(u"Informações Gerais"_s);
    SpeedButton1 = BotaoDaBarra(this, barra, "SpeedButton1", u"MD"_s);
    SpeedButton1->setToolTip(u"Marcar/Desmarcar para exclusão... (espaço)"_s);
    BitBtn6 = BotaoDaBarra(this, barra, "BitBtn6", u"Alterar"_s);
    BitBtn4 = BotaoDaBarra(this, barra, "BitBtn4", u"Excluir marcados"_s);
    BitBtn4->setToolTip(u"Excluir da lista (filtro) (marcados)"_s);
    BitBtn7 = BotaoDaBarra(this, barra, "BitBtn7", u"Excluir desmarcados"_s);
    BitBtn7->setToolTip(u"Excluir da lista (filtro) (desmarcados)"_s);
    BitBtn2 = BotaoDaBarra(this, barra, "BitBtn2", u"Imprimir"_s);
    BitBtn8 = BotaoDaBarra(this, barra, "BitBtn8", u"Pimaco 6080"_s);
    BitBtn3 = BotaoDaBarra(this, barra, "BitBtn3", u"Fechar"_s);
    raiz->addLayout(barra);

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsClientInat::BitBtn1Click);
    connect(btCancelar, &QPushButton::clicked, this, &Tf_ConsClientInat::Cancelar);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_ConsClientInat::SpeedButton1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_ConsClientInat::BitBtn4Click);
    connect(BitBtn7, &QPushButton::clicked, this, &Tf_ConsClientInat::BitBtn7Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tf_ConsClientInat::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tf_ConsClientInat::BitBtn6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_ConsClientInat::BitBtn2Click);
    connect(BitBtn8, &QPushButton::clicked, this, &Tf_ConsClientInat::BitBtn8Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tf_ConsClientInat::PageControl1Change);
    auto terminou = [this] {
        ProgressBar1->hide();
        btCancelar->hide();
    };
    connect(qview, &ModeloPaginado::PaginaLida, this, terminou);
    connect(qview, &ModeloPaginado::Falhou, this, [terminou](const QString &mensagem) {
        terminou();
        MensagemOK(mensagem);
    });
    connect(qview, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) {
        // The count is the query's: narrowing the list to the marks keeps it.
        if (!m_filtro.filtrarMarcas)
            lbClientes->setText(QString::number(t.value(0).toInt()));
    });
    resize(980, 640);
}

Tf_ConsClientInat::~Tf_ConsClientInat()
{
    DesligarDoFormulario(this);
}

void Tf_ConsClientInat::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    PageControl1->setCurrentIndex(0);
    BitBtn6->setEnabled(m_contexto.ItemVisivel(u"Clientes1"_s));
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    ini->setFocus();
}

bool Tf_ConsClientInat::marcado(int linha) const
{
    return m_marcados.contains(chave(linha));
}

ChaveDoCliente Tf_ConsClientInat::chave(int linha) const
{
    return {qview->valor(linha, u"CDEMP"_s).toInt(), qview->valor(linha, u"CDCLI"_s).toInt()};
}

void Tf_ConsClientInat::consultar(bool comMarcas, bool soMarcados)
{
    FiltroDosClientes f;
    try {
        f.ini = DataDaCaixa(ini);
        f.fin = DataDaCaixa(fin);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    f.ativos = rbAtivos->isChecked();
    f.ordem = rbTotal->isChecked()        ? OrdemDosClientes::Total
              : rbQtde->isChecked()       ? OrdemDosClientes::Qtde
              : rbAtualizado->isChecked() ? OrdemDosClientes::Atualizado
                                          : OrdemDosClientes::Cliente;
    f.filtrarMarcas = comMarcas;
    f.soMarcados = soMarcados;
    f.marcados = m_marcados;
    m_filtro = f;
    ProgressBar1->show();
    btCancelar->show();
    qview->Carregar(ClientesInativos::Consulta(m_contexto.DM().Conexao().dialect(), f));
}

void Tf_ConsClientInat::BitBtn1Click()
{
    m_marcados.clear();
    consultar(false, false);
}

void Tf_ConsClientInat::Cancelar()
{
    qview->Limpar();
    ProgressBar1->hide();
    btCancelar->hide();
}

void Tf_ConsClientInat::SpeedButton1Click()
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= qview->rowCount())
        return;
    const ChaveDoCliente k = chave(linha);
    if (!m_marcados.remove(k))
        m_marcados.insert(k);
    emit qview->dataChanged(qview->index(linha, 0), qview->index(linha, qview->columnCount() - 1));
    if (linha + 1 < qview->rowCount())
        DBGrid1->setCurrentIndex(qview->index(linha + 1, 0));
}

void Tf_ConsClientInat::filtrar(bool soMarcados, const QString &pergunta)
{
    if (qview->rowCount() == 0)
        return;
    if (MensagemSimNao(pergunta) != 1)
        return;
    consultar(true, soMarcados);
}

void Tf_ConsClientInat::BitBtn4Click()
{
    filtrar(false, u"Este comando irá excluir da lista todos registros marcados, Confirma Filtro"_s);
}

void Tf_ConsClientInat::BitBtn7Click()
{
    filtrar(true, u"Este comando irá excluir da lista todos registros desmarcados, Confirma Filtro"_s);
}

bool Tf_ConsClientInat::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Space) {
            SpeedButton1Click();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isLetterOrNumber()) {
            const int linha = qview->LinhaPelaInicial(u"DECLI"_s, t.at(0));
            if (linha >= 0)
                DBGrid1->setCurrentIndex(qview->index(linha, 0));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Tf_ConsClientInat::PageControl1Change()
{
    const QDateTime agora = m_contexto.Relogio().now();
    lbAvaliacaoIni->setText(ClientesInativos::InicioDaAvaliacao(agora.date()).toString(u"dd/MM/yyyy"_s));
    lbAvaliacaoFim->setText(agora.date().toString(u"dd/MM/yyyy"_s));
    const int linha = DBGrid1->currentIndex().row();
    QList<QStringList> mensal, vendedores;
    if (linha >= 0 && linha < qview->rowCount()) {
        const int cdcli = qview->valor(linha, u"CDCLI"_s).toInt();
        try {
            Session &s = m_contexto.DM().Conexao();
            for (const DesempenhoDoCliente &d : ClientesInativos::Mensal(s, cdcli, agora))
                mensal << QStringList{QString::number(d.ano), d.rotulo, d.total.toString(2, true), QString::number(d.qtde)};
            for (const DesempenhoDoCliente &d : ClientesInativos::PorVendedor(s, cdcli, agora))
                vendedores << QStringList{d.rotulo, d.total.toString(2, true), QString::number(d.qtde)};
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    Preencher(grdMensal, mensal);
    Preencher(grdVendedor, vendedores);
}

void Tf_ConsClientInat::BitBtn5Click()
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= qview->rowCount())
        return;
    AbrirInformacoesDoCliente(m_contexto, qview->valor(linha, u"CDCLI"_s).toInt(), qview->valor(linha, u"CDEMP"_s).toInt(),
                              this);
}

void Tf_ConsClientInat::BitBtn6Click()
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= qview->rowCount())
        return;
    const int cdcli = qview->valor(linha, u"CDCLI"_s).toInt();
    try {
        TT_CLI cliente;
        if (auto achado = orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_contexto.DM().Conexao())).Find(cdcli))
            cliente = *achado;
        shell::CriarTela<Tf_cadcli>(m_contexto, u"Tf_cadcli", m_contexto, this)->execute(cliente);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    for (int i = 0; i < qview->rowCount(); ++i)
        if (qview->valor(i, u"CDCLI"_s).toInt() == cdcli) {
            DBGrid1->setCurrentIndex(qview->index(i, 0));
            break;
        }
}

QList<QVariantMap> Tf_ConsClientInat::linhas() const
{
    static const QStringList campos{u"CDEMP"_s,  u"CDCLI"_s,  u"DECLI"_s,   u"ENDCLI"_s, u"BAICLI"_s, u"CIDCLI"_s,
                                    u"ESTCLI"_s, u"CEPCLI"_s, u"DDDCLI"_s,  u"FONECLI"_s, u"FAXCLI"_s, u"TOTAL"_s,
                                    u"QTDE"_s,   u"ULTPED"_s};
    QList<QVariantMap> r;
    for (int i = 0; i < qview->rowCount(); ++i) {
        QVariantMap m;
        for (const QString &c : campos)
            m.insert(c, qview->valor(i, c));
        r << m;
    }
    return r;
}

void Tf_ConsClientInat::imprimir(bool etiquetas)
{
    if (qview->rowCount() == 0)
        return;
    qview->LerTudo([this, etiquetas] {
        try {
            const QDate hoje = m_contexto.Relogio().now().date();
            const QList<QVariantMap> l = linhas();
            m_contexto.Dialogos().Visualizar(etiquetas ? ClientesInativos::Etiquetas(l)
                                                       : ClientesInativos::Listagem(l, m_filtro.ativos, m_filtro.ini,
                                                                                    m_filtro.fin, hoje),
                                             u"Relatório..."_s);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
}

void Tf_ConsClientInat::BitBtn2Click()
{
    imprimir(false);
}

void Tf_ConsClientInat::BitBtn8Click()
{
    imprimir(true);
}

} // namespace vx::registers
