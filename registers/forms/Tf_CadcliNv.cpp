#include "registers/forms/Tf_CadcliNv.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/ModeloDaListaDeClientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QDate dataDa(const QLineEdit *e)
{
    return QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
}

QString contagem(qint64 n)
{
    return Currency::fromInt(n).toString(0, true);
}

} // namespace

Tf_CadcliNv::Tf_CadcliNv(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QWidget(dono), m_contexto(contexto), m_tipo(contexto.EmpresaAtual().field(u"TIPOEMP").toString().left(2))
{
    setObjectName(u"f_CadcliNv"_s);
    setWindowTitle(u".:: Cadastro de Clientes"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    raiz->addLayout(filtros);
    int linha = 0, coluna = 0;
    auto caixa = [&](const char *nome, const QString &legenda) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        filtros->addWidget(new QLabel(legenda, this), linha, coluna);
        filtros->addWidget(e, linha, coluna + 1);
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
        return e;
    };
    edtCodigo = caixa("edtCodigo", u"Código"_s);
    EdtNome = caixa("EdtNome", u"Nome"_s);
    connect(EdtNome, &QLineEdit::textEdited, EdtNome, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = EdtNome->cursorPosition();
            EdtNome->setText(t.toUpper());
            EdtNome->setCursorPosition(cursor);
        }
    });
    edtcnpj = caixa("edtcnpj", u"CPF/CNPJ"_s);
    edtVende = caixa("edtVende", u"Vend"_s);
    edtGrupo = caixa("edtGrupo", u"Grupo"_s);
    edtPortador = caixa("edtPortador", u"Portador"_s);
    edtCidade = caixa("edtCidade", u"Cidade"_s);
    cbZona = new QComboBox(this);
    cbZona->setObjectName(u"cbZona"_s);
    filtros->addWidget(new QLabel(u"Zona"_s, this), linha, coluna);
    filtros->addWidget(cbZona, linha, coluna + 1);
    coluna += 2;
    edtBairro = caixa("edtBairro", u"Bairro"_s);
    edtEndereco = caixa("edtEndereco", u"Endereço"_s);
    ini = caixa("ini", u"De"_s);
    fin = caixa("fin", u"Até"_s);
    for (QLineEdit *d : {ini, fin})
        d->setInputMask(u"99/99/9999;_"_s);
    edtResp = caixa("edtResp", u"Responsável:"_s);
    rbContas = new QCheckBox(u"A Receber"_s, this);
    rbContas->setObjectName(u"rbContas"_s);
    filtros->addWidget(rbContas, ++linha, 0);

    auto *tipos = new QHBoxLayout;
    raiz->addLayout(tipos);
    auto radio = [&](const char *nome, const QString &legenda) {
        auto *r = new QRadioButton(legenda, this);
        r->setObjectName(QString::fromLatin1(nome));
        r->installEventFilter(this);
        tipos->addWidget(r);
        return r;
    };
    const bool assistencia = m_tipo == u"04"_s, academia = m_tipo == u"08"_s;
    rbOpcao1 = radio("rbOpcao1", assistencia ? u"Troca de Filtro"_s : academia ? u"Renovação"_s : u"Pedidos"_s);
    rbOpcao2 = radio("rbOpcao2", assistencia ? u"Higienização"_s : academia ? u"Avaliação"_s : u"Orcamentos"_s);
    rbOpcao3 = radio("rbOpcao3", assistencia ? u"Troca"_s : academia ? u"Uniforme"_s : u"Notas"_s);
    rbDTCadastro = radio("rbDTCadastro", u"Cadastro"_s);
    rbDTAlteracao = radio("rbDTAlteracao", u"Alteração"_s);
    rbaniversario = radio("rbaniversario", u"Aniversário"_s);
    rbOpcao1->setChecked(true);
    BitBtn1 = new QPushButton(u"Consultar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setAutoDefault(false);
    tipos->addWidget(BitBtn1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_modelo = new ModeloDaListaDeClientes(TamanhoDaPagina, this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setStyleSheet(u"QTableView::item:selected { background: rgb(201, 215, 242); color: black; }"_s);
    raiz->addWidget(DBGrid1, 1);

    auto *baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    auto marca = [&](const char *nome, const QString &legenda, bool recarrega) {
        auto *c = new QCheckBox(legenda, this);
        c->setObjectName(QString::fromLatin1(nome));
        baixo->addWidget(c);
        if (recarrega)
            connect(c, &QCheckBox::clicked, this, &Tf_CadcliNv::BitBtn1Click);
        return c;
    };
    CheckBox1 = marca("CheckBox1", u"Ativos"_s, true);
    CheckBox1->setChecked(true);
    CheckBox2 = marca("CheckBox2", u"Inativos"_s, true);
    ChckLimite = marca("ChckLimite", u"Com Limite"_s, true);
    ChckSemLimite = marca("ChckSemLimite", u"Sem Limite"_s, true);
    cep = marca("cep", u"CEP Inválido"_s, false);
    PF = marca("PF", u"PF"_s, false);
    PF->setToolTip(u"Somente Pessoa Física"_s);
    pj = marca("pj", u"PJ"_s, false);
    pj->setToolTip(u"Somente Pessoa Jurídica"_s);
    connect(PF, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            pj->setChecked(false);
    });
    connect(pj, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            PF->setChecked(false);
    });
    chkAniversario = marca("chkAniversario", u"Aniversariantes"_s, true);

    auto *totais = new QHBoxLayout;
    raiz->addLayout(totais);
    auto rotulo = [&](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(l);
        return l;
    };
    lbAtivos = rotulo("lbAtivos");
    lbInativos = rotulo("lbInativos");
    lbClientes = rotulo("lbClientes");
    lbLimite = rotulo("lbLimite");
    lbLigacoes = rotulo("lbLigacoes");
    lbUltimaLigacao = rotulo("lbUltimaLigacao");

    pnlContratos = new QWidget(this);
    pnlContratos->setObjectName(u"pnlContratos"_s);
    auto *legenda = new QHBoxLayout(pnlContratos);
    auto cor = [&](const char *nome, const char *corDoTexto) {
        auto *c = new QCheckBox(pnlContratos);
        c->setObjectName(QString::fromLatin1(nome));
        c->setStyleSheet(u"QCheckBox { color: %1; }"_s.arg(QLatin1String(corDoTexto)));
        connect(c, &QCheckBox::clicked, this, &Tf_CadcliNv::BitBtn1Click);
        legenda->addWidget(c);
        return c;
    };
    chkVerde = cor("chkVerde", "green");
    chkVermelho = cor("chkVermelho", "red");
    chkCinza = cor("chkCinza", "gray");
    chkPreto = cor("chkPreto", "black");
    chkAzul = cor("chkAzul", "blue");
    raiz->addWidget(pnlContratos);
    pnlContratos->setVisible(academia);

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_CadcliNv::BitBtn1Click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tf_CadcliNv::DBGrid1TitleClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { linhaAtualMudou(); });

    const QDate hoje = m_contexto.Relogio().now().date();
    // 365.05 days back, as whole days: 366.
    ini->setText((assistencia ? hoje : hoje.addDays(-366)).toString(u"dd/MM/yyyy"_s));
    fin->setText(hoje.toString(u"dd/MM/yyyy"_s));

    cbZona->addItem(u"<Todas>"_s, -1);
    QSqlQuery q = m_contexto.DM().GetConn().exec(u"SELECT codzona, desczona FROM t_zona ORDER BY desczona"_s);
    while (q.next())
        cbZona->addItem(u"%1 - %2"_s.arg(q.value(0).toInt(), 3, 10, QChar(u'0')).arg(q.value(1).toString().trimmed()),
                        q.value(0).toInt());
    q.finish();

    m_modelo->setColunaDeOrdem(m_ordem);
    BitBtn1Click();
    edtCodigo->setFocus();
}

Tf_CadcliNv::~Tf_CadcliNv() = default;

TipoDeData Tf_CadcliNv::tipoDeData() const
{
    if (rbOpcao2->isChecked())
        return TipoDeData::Opcao2;
    if (rbOpcao3->isChecked())
        return TipoDeData::Opcao3;
    if (rbDTCadastro->isChecked())
        return TipoDeData::Cadastro;
    if (rbDTAlteracao->isChecked())
        return TipoDeData::Alteracao;
    if (rbaniversario->isChecked())
        return TipoDeData::Aniversario;
    return TipoDeData::Opcao1;
}

FiltroDeClientes Tf_CadcliNv::filtro() const
{
    FiltroDeClientes f;
    f.codigo = edtCodigo->text();
    f.nome = EdtNome->text();
    f.cnpj = edtcnpj->text();
    f.vendedor = edtVende->text();
    f.grupo = edtGrupo->text();
    f.portador = edtPortador->text();
    f.cidade = edtCidade->text();
    f.bairro = edtBairro->text();
    f.endereco = edtEndereco->text();
    f.responsavel = edtResp->text();
    f.zona = cbZona->currentData().toInt();
    f.ini = dataDa(ini);
    f.fin = dataDa(fin);
    f.aReceber = rbContas->isChecked();
    f.ativos = CheckBox1->isChecked();
    f.inativos = CheckBox2->isChecked();
    f.comLimite = ChckLimite->isChecked();
    f.semLimite = ChckSemLimite->isChecked();
    f.cepInvalido = cep->isChecked();
    f.pf = PF->isChecked();
    f.pj = pj->isChecked();
    f.aniversariantes = chkAniversario->isChecked();
    f.tipoData = tipoDeData();
    f.ordem = m_ordem;
    return f;
}

void Tf_CadcliNv::BitBtn1Click()
{
    if (CheckBox1->isChecked() && CheckBox2->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
    }
    const FiltroDeClientes f = filtro();
    try {
        auto lista = std::make_unique<ListaDeClientes>(m_contexto.DM().GetConn(), m_tipo, m_contexto.Sessao().codcons,
                                                       m_contexto.Relogio().now().date());
        const TotaisDaLista t = lista->Totais(f);
        m_modelo->Carregar(std::move(lista), f);
        lbAtivos->setText(u"Ativos: "_s + contagem(t.ativos));
        lbInativos->setText(u"Inativos: "_s + contagem(t.inativos));
        lbClientes->setText(u"Clientes: "_s + contagem(t.ativos + t.inativos));
        lbLimite->setText(t.limite.toString(2, true));
        chkVerde->setText(contagem(t.aVencer) + u" A vencer"_s);
        chkVermelho->setText(contagem(t.vencidos) + u" Vencido(s)"_s);
        chkCinza->setText(contagem(t.desistentes) + u" Desistente(s)"_s);
        chkPreto->setText(contagem(t.emDias) + u" Em dias"_s);
        chkAzul->setText(contagem(t.renovados) + u" Renovado(s)"_s);
    } catch (const Error &e) {
        MostraMensagem(u"Error :"_s + e.message());
        return;
    }
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    linhaAtualMudou();
    DBGrid1->setFocus();
}

void Tf_CadcliNv::DBGrid1TitleClick(int coluna)
{
    const QStringList &colunas = ModeloDaListaDeClientes::ColunasDaGrade();
    if (coluna < 0 || coluna >= colunas.size())
        return;
    m_ordem = colunas.at(coluna);
    m_modelo->setColunaDeOrdem(m_ordem);
    BitBtn1Click();
}

void Tf_CadcliNv::linhaAtualMudou()
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || m_modelo->rowCount() == 0) {
        lbLigacoes->setText(u"Ligações: 0"_s);
        lbUltimaLigacao->clear();
        return;
    }
    ListaDeClientes leitor(m_contexto.DM().GetConn(), m_tipo, m_contexto.Sessao().codcons,
                           m_contexto.Relogio().now().date());
    const DetalheDoCliente d =
        leitor.Detalhe(m_modelo->valor(linha, u"cdcli"_s).toInt(), m_modelo->valor(linha, u"cdemp"_s).toInt());
    lbLigacoes->setText(u"Ligações: %1"_s.arg(d.QtdContato));
    lbUltimaLigacao->setText(u"Última Ligação: %1 operador: %2 Agendado Para: %3"_s.arg(d.data, d.operador, d.retorno));
}

bool Tf_CadcliNv::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // A code typed makes the period meaningless for that search.
        for (QLineEdit *e : {edtCodigo, edtcnpj, edtVende, edtGrupo, edtPortador})
            if (objeto == e && !e->text().isEmpty()) {
                ini->clear();
                fin->clear();
            }
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (qobject_cast<QRadioButton *>(objeto)) {
        ini->setFocus();
        return false;
    }
    if (objeto == edtCodigo || objeto == edtcnpj || objeto == edtResp) {
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (objeto == edtResp)
            BitBtn1->setFocus();
        else
            focusNextChild();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::registers
