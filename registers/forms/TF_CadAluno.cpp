#include "registers/forms/TF_CadAluno.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/forms/Controles.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The phone's and the observation's boxes take this much typed.
constexpr int LimiteDoFone = 10;
constexpr int LimiteDaObs = 120;

QDate dataDa(const QLineEdit *e)
{
    return QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
}

bool dataVazia(const QLineEdit *e)
{
    QString t = e->text();
    t.remove(u'/').remove(u' ').remove(u'_');
    return t.isEmpty();
}

QString textoDaData(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

void selecionar(QComboBox *c, const QString &texto)
{
    c->setCurrentIndex(c->findText(texto.trimmed()));
}

} // namespace

TF_CadAluno::TF_CadAluno(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadAluno"_s);
    setWindowTitle(u"Cadastro de Alunos"_s);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(u"CADASTRO DE ALUNOS E RESPONSÁVEIS"_s, this));
    auto *topo = new QFormLayout;
    raiz->addLayout(topo);
    auto edit = [this](QWidget *dono, const char *nome, const QString &mascara = {}) {
        auto *e = new QLineEdit(dono);
        e->setObjectName(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        e->installEventFilter(this);
        return e;
    };
    edtConvenio = edit(this, "edtConvenio");
    lbResponsavel = new QLabel(this);
    lbResponsavel->setObjectName(u"lbResponsavel"_s);
    auto botaoF2 = [this](const char *nome) {
        auto *b = new QPushButton(u"F2"_s, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        // As narrow as its caption, so the code box beside it keeps its width.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
        return b;
    };
    btF2Responsavel = botaoF2("btF2Responsavel");
    auto *responsavel = new QHBoxLayout;
    responsavel->addWidget(edtConvenio);
    responsavel->addWidget(btF2Responsavel);
    responsavel->addWidget(lbResponsavel);
    topo->addRow(u"Responsável"_s, responsavel);
    edtCodigo = edit(this, "edtCodigo");
    btF2Codigo = botaoF2("btF2Codigo");
    btMais = new QPushButton(u"..."_s, this);
    btMais->setObjectName(u"btMais"_s);
    btMais->setAutoDefault(false);
    auto *codigo = new QHBoxLayout;
    // The code boxes keep room for a whole customer code beside their buttons.
    for (QLineEdit *c : {edtConvenio, edtCodigo})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QString(9, u'0')) + 16);
    codigo->addWidget(edtCodigo);
    codigo->addWidget(btF2Codigo);
    codigo->addWidget(btMais);
    rbM = new QRadioButton(u"M"_s, this);
    rbM->setObjectName(u"rbM"_s);
    rbF = new QRadioButton(u"F"_s, this);
    rbF->setObjectName(u"rbF"_s);
    codigo->addWidget(new QLabel(u"Sexo:"_s, this));
    for (QRadioButton *r : {rbM, rbF})
        codigo->addWidget(r);
    topo->addRow(u"Código:"_s, codigo);
    edtDecli = edit(this, "edtDecli");
    EmMaiusculas(edtDecli);
    topo->addRow(u"Nome:"_s, edtDecli);
    edtNascimento = edit(this, "edtNascimento", u"99/99/9999;_"_s);
    topo->addRow(u"Nascimento:"_s, edtNascimento);

    pnlDados = new QWidget(this);
    pnlDados->setObjectName(u"pnlDados"_s);
    // Two boxes a row, so that the form with its extra data keeps to its
    // height.
    auto *dados = new QGridLayout(pnlDados);
    dados->setContentsMargins(0, 0, 0, 0);
    dados->setVerticalSpacing(2);
    int celula = 0;
    auto porNaGrade = [&](const QString &legenda, QWidget *w, bool linhaInteira = false) {
        if (linhaInteira && celula % 2)
            ++celula;
        const int linha = celula / 2, coluna = (celula % 2) * 2;
        dados->addWidget(new QLabel(legenda, pnlDados), linha, coluna);
        dados->addWidget(w, linha, coluna + 1, 1, linhaInteira ? 3 : 1);
        celula += linhaInteira ? 2 : 1;
    };
    edtCPF = edit(pnlDados, "edtCPF", u"999.999.999-99;_"_s);
    porNaGrade(u"CPF:"_s, edtCPF);
    edtRG = edit(pnlDados, "edtRG", u"99.99.999-99;_"_s);
    porNaGrade(u"RG:"_s, edtRG);
    edtFone = edit(pnlDados, "edtFone");
    edtFone->setMaxLength(LimiteDoFone);
    porNaGrade(u"Telefone:"_s, edtFone);
    edtCEP = edit(pnlDados, "edtCEP", u"99.999-999;_"_s);
    porNaGrade(u" CEP:"_s, edtCEP);
    edtEndereco = edit(pnlDados, "edtEndereco");
    porNaGrade(u"Endereço:"_s, edtEndereco, true);
    auto lista = [&](const char *nome, const QString &legenda) {
        auto *c = new QComboBox(pnlDados);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        porNaGrade(legenda, c);
        return c;
    };
    cbBairro = lista("cbBairro", u"Bairro:"_s);
    cbCidade = lista("cbCidade", u"Cidade:"_s);
    cbUF = lista("cbUF", u"UF:"_s);
    // What is typed in the address, the district, city and state shows as
    // it is saved: in capitals.
    for (QLineEdit *e : {edtEndereco, cbBairro->lineEdit(), cbCidade->lineEdit(), cbUF->lineEdit()})
        EmMaiusculas(e);
    edtCadastro = edit(pnlDados, "edtCadastro", u"99/99/9999;_"_s);
    porNaGrade(u"Cadastro:"_s, edtCadastro);
    edtRenovacao = edit(pnlDados, "edtRenovacao", u"99/99/9999;_"_s);
    porNaGrade(u"Renovação:"_s, edtRenovacao);
    edtAvaliacao = edit(pnlDados, "edtAvaliacao", u"99/99/9999;_"_s);
    porNaGrade(u"Avaliação:"_s, edtAvaliacao);
    edtTroca = edit(pnlDados, "edtTroca", u"99/99/9999;_"_s);
    porNaGrade(u"Troca:"_s, edtTroca);
    raiz->addWidget(pnlDados);

    auto *baixo = new QFormLayout;
    raiz->addLayout(baixo);
    edtObs = edit(this, "edtObs");
    edtObs->setMaxLength(LimiteDaObs);
    EmMaiusculas(edtObs);
    baixo->addRow(u"Obs:"_s, edtObs);
    cbUniforme = new QComboBox(this);
    cbUniforme->setObjectName(u"cbUniforme"_s);
    cbUniforme->addItems({u"PP"_s, u"P"_s, u"M"_s, u"G"_s, u"GG"_s});
    baixo->addRow(u"Uniforme:"_s, cbUniforme);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    auto botao = [&](const char *nome, const QString &texto) { return BotaoDaBarra(this, botoes, nome, texto); };
    btNovo = botao("btNovo", u"Novo"_s);
    btExcluir = botao("btExcluir", u"Excluir"_s);
    btSalvar = botao("btSalvar", u"Salvar"_s);
    btFechar = botao("btFechar", u"Fechar"_s);
    connect(btNovo, &QPushButton::clicked, this, &TF_CadAluno::LimparTela);
    connect(btSalvar, &QPushButton::clicked, this, &TF_CadAluno::btSalvarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TF_CadAluno::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btMais, &QPushButton::clicked, this, [this] {
        mostrar = !mostrar;
        Ajustartela();
    });

    // Enter goes on in the order the boxes are laid out (the birth date to
    // the CPF only while the extra data show); the code goes to the sex
    // chosen, either radio to the name, the uniform to "Salvar", where Enter
    // saves.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edtConvenio, rbM, rbF, edtDecli, edtNascimento, edtCPF, edtRG, edtFone, edtCEP, edtEndereco,
                      cbBairro, cbCidade, cbUF, edtCadastro, edtRenovacao, edtAvaliacao, edtTroca, edtObs, cbUniforme})
        .enterPassa({rbF, btF2Responsavel, btF2Codigo, btNovo, btExcluir})
        .enterFaz(edtCodigo,
                  [this] {
                      (rbF->isChecked() ? rbF : rbM)->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterFaz(btSalvar,
                  [this] {
                      btSalvar->click();
                      return false;
                  })
        .somenteDigitos(edtConvenio)
        .somenteDigitos(edtCodigo);

    // The customer lookup writes the chosen code into its box and gives the
    // box the focus back: leaving it then shows the responsible or loads the
    // student. Closed without a choice, the box keeps what it had.
    auto *teclas = new TeclasDoCadastro(this);
    const auto consultarEm = [this](QLineEdit *caixa) {
        return [this, caixa] {
            const QString c = ConsultarCodigoNaTabela(m_contexto, u"t_cli"_s, {u"decli"_s, u"cdcli"_s},
                                                      {u"Descrição"_s, u"Código"_s}, u"cdcli"_s);
            if (!c.isEmpty())
                caixa->setText(c);
            caixa->setFocus();
        };
    };
    teclas->SoF2(edtConvenio, consultarEm(edtConvenio));
    teclas->SoF2(edtCodigo, consultarEm(edtCodigo));
    connect(btF2Responsavel, &QPushButton::clicked, this, consultarEm(edtConvenio));
    connect(btF2Codigo, &QPushButton::clicked, this, consultarEm(edtCodigo));

    ConsultasDoCadastroDeClientes consultas(m_contexto.DM().Conexao());
    cbCidade->addItems(consultas.NomesDeCidadesComEstado());
    cbBairro->addItems(consultas.NomesDeBairros());
    cbUF->addItems(consultas.SiglasDeEstadosComNome());
    LimparTela();
}

std::optional<int> TF_CadAluno::codigoDoAluno() const
{
    // 0 names no customer either: read as no code, a save would register
    // the student shown again as a new one.
    const std::optional<int> c = CadastroDeAlunos::Codigo(edtCodigo->text());
    if (c == 0 && !edtCodigo->text().trimmed().isEmpty())
        return std::nullopt;
    return c;
}

CadastroDeAlunos TF_CadAluno::cadastro() const
{
    return CadastroDeAlunos(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual(), m_contexto.Sessao().matriz);
}

void TF_CadAluno::Ajustartela()
{
    pnlDados->setVisible(mostrar);
    // The layout takes the panel in or out now, or the form would keep the
    // height it had with the panel shown.
    layout()->activate();
    resize(width(), mostrar ? 480 : 346);
}

void TF_CadAluno::limparAluno()
{
    const TT_EMP &e = m_contexto.EmpresaAtual();
    for (QLineEdit *c : {edtCodigo, edtDecli, edtNascimento, edtCPF, edtRG, edtFone, edtCEP, edtEndereco, edtObs,
                         edtCadastro, edtRenovacao, edtAvaliacao, edtTroca})
        c->clear();
    selecionar(cbBairro, e.field(u"BAIEMP").toString());
    selecionar(cbCidade, e.field(u"CIDEMP").toString());
    selecionar(cbUF, e.field(u"ESTEMP").toString());
    rbM->setChecked(true);
    cbUniforme->setCurrentIndex(0);
    m_uniformeGravado.clear();
    m_gravados.clear();
    edtFone->setMaxLength(LimiteDoFone);
    edtObs->setMaxLength(LimiteDaObs);
}

void TF_CadAluno::LimparTela()
{
    limparAluno();
    edtConvenio->clear();
    lbResponsavel->clear();
    mostrar = false;
    Ajustartela();
    edtConvenio->setFocus();
}

void TF_CadAluno::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (!codcli.trimmed().isEmpty()) {
        edtCodigo->setText(codcli.trimmed());
        edtCodigoExit();
    }
}

void TF_CadAluno::mostrarAluno(const FichaDoAluno &a)
{
    edtConvenio->setText(a.responsavel);
    lbResponsavel->setText(cadastro().NomeDoResponsavel(a.responsavel));
    edtDecli->setText(a.decli);
    // A student without a recorded sex shows neither letter chosen, rather
    // than the "M" left from the form before.
    for (QRadioButton *r : {rbM, rbF}) {
        r->setAutoExclusive(false);
        r->setChecked(a.sexo == r->text());
        r->setAutoExclusive(true);
    }
    edtNascimento->setText(textoDaData(a.nascimento));
    // A phone or an observation recorded longer than a box takes (by the
    // customer register) shows whole, or a save would cut it.
    edtFone->setMaxLength(std::max(LimiteDoFone, int(a.fone.size())));
    edtObs->setMaxLength(std::max(LimiteDaObs, int(a.obs.size())));
    edtFone->setText(a.fone);
    edtObs->setText(a.obs);
    m_gravados.clear();
    for (const auto &[caixa, valor] : {std::pair{edtCPF, a.cpf}, std::pair{edtRG, a.rg}, std::pair{edtCEP, a.cep}}) {
        caixa->setText(valor);
        m_gravados.insert(caixa, {caixa->text(), valor});
    }
    edtEndereco->setText(a.endereco);
    // A district, city or state the lists do not hold stays in its box as
    // recorded: an empty box would be saved as the company's.
    for (const auto &[lista, texto] : {std::pair{cbBairro, a.bairro}, std::pair{cbCidade, a.cidade},
                                       std::pair{cbUF, a.uf}}) {
        selecionar(lista, texto);
        if (lista->currentIndex() < 0)
            lista->setEditText(texto.trimmed());
    }
    selecionar(cbUniforme, a.uniforme);
    m_uniformeGravado = a.uniforme.trimmed();
    edtCadastro->setText(textoDaData(a.cadastro));
    edtRenovacao->setText(textoDaData(a.renovacao));
    edtAvaliacao->setText(textoDaData(a.avaliacao));
    edtTroca->setText(textoDaData(a.troca));
    edtDecli->setFocus();
}

void TF_CadAluno::edtCodigoExit()
{
    if (edtCodigo->text().trimmed().isEmpty()) {
        limparAluno();
        return;
    }
    const std::optional<int> codigo = codigoDoAluno();
    const std::optional<FichaDoAluno> a = codigo ? cadastro().Carregar(*codigo) : std::nullopt;
    if (a)
        mostrarAluno(*a);
}

void TF_CadAluno::edtConvenioExit()
{
    lbResponsavel->setText(cadastro().NomeDoResponsavel(edtConvenio->text()));
}

void TF_CadAluno::btSalvarClick()
{
    // A date that does not read would be left out while the rest is saved.
    for (QLineEdit *d : {edtNascimento, edtCadastro, edtRenovacao, edtAvaliacao, edtTroca})
        if (!dataVazia(d) && !dataDa(d).isValid()) {
            MensagemOK(u"Data inválida"_s);
            if (!d->isVisibleTo(this)) {
                mostrar = true;
                Ajustartela();
            }
            d->setFocus();
            return;
        }
    // Digits past what a code holds, or 0, name nobody: read as no code,
    // the save would register the student again as a new one.
    const std::optional<int> codigo = codigoDoAluno();
    if (!codigo) {
        MensagemOK(u"Cliente não encontrado!"_s);
        edtCodigo->setFocus();
        return;
    }
    FichaDoAluno a;
    a.cdcli = *codigo;
    a.responsavel = edtConvenio->text();
    a.decli = edtDecli->text();
    a.sexo = rbF->isChecked() ? u"F"_s : u"M"_s;
    a.nascimento = dataDa(edtNascimento);
    // What a masked box holds without its punctuation; left as it showed the
    // student loaded, the value recorded, which the mask may not hold whole
    // (an RG with letters, a longer document).
    const auto documento = [this](QLineEdit *caixa) {
        const auto g = m_gravados.constFind(caixa);
        return g != m_gravados.cend() && g->mostrado == caixa->text() ? g->valor : TextFold::digitsOnly(caixa->text());
    };
    a.cpf = documento(edtCPF);
    a.rg = documento(edtRG);
    a.fone = edtFone->text();
    a.cep = documento(edtCEP);
    a.endereco = edtEndereco->text().toUpper();
    a.bairro = cbBairro->currentText().toUpper();
    a.cidade = cbCidade->currentText().toUpper();
    a.uf = cbUF->currentText().toUpper();
    a.obs = edtObs->text().toUpper();
    // A size the list does not hold shows none chosen; saved untouched, it
    // stays as recorded instead of being written empty.
    a.uniforme = cbUniforme->currentIndex() < 0 ? m_uniformeGravado : cbUniforme->currentText();
    a.cadastro = dataDa(edtCadastro);
    a.renovacao = dataDa(edtRenovacao);
    a.avaliacao = dataDa(edtAvaliacao);
    a.troca = dataDa(edtTroca);
    try {
        cadastro().Salvar(a, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemOK(e.message());
        (!CadastroDeAlunos::Codigo(a.responsavel) ? edtConvenio
         : a.cdcli > 0                              ? edtCodigo
         : a.decli.trimmed().isEmpty()              ? edtDecli
                                                    : edtNascimento)
            ->setFocus();
        return;
    }
    MostraMensagem(u"Dados Salvos com Sucesso"_s);
    LimparTela();
}

void TF_CadAluno::btExcluirClick()
{
    const std::optional<int> codigo = codigoDoAluno();
    if (codigo == 0)
        return;
    try {
        // A code that makes no code names nobody, as an unknown one.
        if (!codigo)
            throw Error(u"Cliente não encontrado!"_s);
        cadastro().Excluir(*codigo);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    MensagemOK(u"Cliente Excluído com Sucesso!"_s);
    LimparTela();
}

bool TF_CadAluno::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // A box is left when the focus goes to another control of the form:
        // not when a window (a lookup, a message) takes it or a list drops
        // down, which would clear what was typed or tell of a date twice.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return false;
        if (objeto == edtCodigo)
            edtCodigoExit();
        else if (objeto == edtConvenio)
            edtConvenioExit();
        else if (auto *e = qobject_cast<QLineEdit *>(objeto);
                 e && (e == edtNascimento || e == edtCadastro || e == edtRenovacao || e == edtAvaliacao
                       || e == edtTroca)
                 && !dataVazia(e) && !dataDa(e).isValid() && !(e == edtNascimento && mostrar)) {
            MensagemOK(u"Data inválida"_s);
            e->setFocus();
        }
        return false;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::registers
