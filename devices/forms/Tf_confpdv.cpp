#include "devices/forms/Tf_confpdv.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "devices/forms/ControlesDosDispositivos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::devices::forms {

namespace {

constexpr char16_t formatoDaData[] = u"dd/MM/yyyy";

QLineEdit *campoDeData(QWidget *dono, const char *nome)
{
    QLineEdit *e = novoCampo(dono, nome);
    e->setInputMask(u"00/00/0000;_"_s);
    return e;
}

QDate lerData(const QLineEdit *e, const QString &campo)
{
    QString t = e->text();
    t.remove(u'_').remove(u' ');
    if (t == u"//"_s || t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t, QString::fromUtf16(formatoDaData));
    if (!d.isValid())
        throw Error(u"Data inválida em \"%1\": %2"_s.arg(campo, t));
    return d;
}

QWidget *comBotao(QWidget *dono, QWidget *campo, QWidget *botao, QWidget *extra = nullptr)
{
    auto *w = new QWidget(dono);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(campo);
    l->addWidget(botao);
    if (extra)
        l->addWidget(extra, 1);
    return w;
}

// The focus chain in the order of the form's rows (within a row, the box
// before its button), then the buttons of the bottom row.
void seguirALayout(QFormLayout *form, QHBoxLayout *botoes)
{
    QList<QWidget *> ordem;
    const auto juntar = [&ordem](QLayout *l) {
        for (int i = 0; i < l->count(); ++i)
            if (QWidget *w = l->itemAt(i)->widget(); w && w->focusPolicy() != Qt::NoFocus)
                ordem << w;
    };
    for (int linha = 0; linha < form->rowCount(); ++linha) {
        QLayoutItem *campo = form->itemAt(linha, QFormLayout::FieldRole);
        QWidget *w = campo ? campo->widget() : nullptr;
        if (w && w->layout())
            juntar(w->layout());
        else if (w && w->focusPolicy() != Qt::NoFocus)
            ordem << w;
    }
    juntar(botoes);
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

} // namespace

Tf_confpdv::Tf_confpdv(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_cadastro(contexto.DM().Conexao(), contexto.EmpresaAtual().CDEMP())
{
    setObjectName(u"f_confpdv"_s);
    setWindowTitle(u"Configurações de PDV..."_s);
    edCodigo = novoCampo(this, "edCodigo");
    edPdv = novoCampo(this, "edPdv", 50);
    edDataAtualizar = campoDeData(this, "edDataAtualizar");
    edDataAtualizado = campoDeData(this, "edDataAtualizado");
    edVendedor = novoCampo(this, "edVendedor");
    lbVendedor = new QLabel(this);
    lbVendedor->setObjectName(u"lbVendedor"_s);
    edObs = novoCampo(this, "edObs", 60);
    edUltCarga = campoDeData(this, "edUltCarga");
    edUsuCarga = novoCampo(this, "edUsuCarga", 10);
    edDiretorio = novoCampo(this, "edDiretorio", 50);
    btConsultaPdv = novoBotao(this, "btConsultaPdv", u"..."_s);
    btConsultaVendedor = novoBotao(this, "btConsultaVendedor", u"..."_s);
    btNovo = novoBotao(this, "btNovo", u"&Novo"_s);
    btSalvar = novoBotao(this, "btSalvar", u"&Salvar"_s);
    btExcluir = novoBotao(this, "btExcluir", u"&Excluir"_s);
    btFechar = novoBotao(this, "btFechar", u"&Fechar"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Código"_s, comBotao(this, edCodigo, btConsultaPdv));
    form->addRow(u"PDV"_s, edPdv);
    form->addRow(u"Data atualizar"_s, edDataAtualizar);
    form->addRow(u"Data atualizado"_s, edDataAtualizado);
    form->addRow(u"Vendedor"_s, comBotao(this, edVendedor, btConsultaVendedor, lbVendedor));
    form->addRow(u"Observação"_s, edObs);
    form->addRow(u"Última carga"_s, edUltCarga);
    form->addRow(u"Último usuário"_s, edUsuCarga);
    form->addRow(u"Diretório"_s, edDiretorio);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btNovo, btSalvar, btExcluir, btFechar})
        botoes->addWidget(b);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    // Enter and Tab walk the boxes as they are laid out, whatever order
    // they were made in: what is typed lands in the box the user sees next.
    seguirALayout(form, botoes);

    for (QLineEdit *e : {edPdv, edDataAtualizar, edDataAtualizado, edVendedor, edObs, edUltCarga, edUsuCarga, edDiretorio})
        connect(e, &QLineEdit::textEdited, this, [this] { m_alterado = true; });
    auto *teclas = new TeclasDosCampos(this);
    teclas->consultaEm(edCodigo, [this] { consultarPdv(); });
    teclas->consultaEm(edVendedor, [this] { consultarVendedor(); });
    teclas->aoSair(edCodigo, [this] { edCodigoExit(); });
    teclas->aoSair(edVendedor, [this] { edVendedorExit(); });
    connect(btConsultaPdv, &QPushButton::clicked, this, [this] { consultarPdv(); });
    connect(btConsultaVendedor, &QPushButton::clicked, this, [this] { consultarVendedor(); });
    connect(btNovo, &QPushButton::clicked, this, [this] { btNovoClick(); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { btSalvarClick(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_confpdv::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Once: the window system shows the window again on its own.
    if (!ui::AberturaDaJanela(e) || m_aberta)
        return;
    m_aberta = true;
    btNovoClick();
}

void Tf_confpdv::mostrar(const Pdv &p)
{
    m_atual = p;
    edCodigo->setText(p.autocod ? QString::number(p.autocod) : QString());
    edPdv->setText(p.nomepdv);
    edDiretorio->setText(p.caminhodir);
    edDataAtualizar->setText(p.Data_atualizar.toString(QString::fromUtf16(formatoDaData)));
    edDataAtualizado->setText(p.data_atualizado.toString(QString::fromUtf16(formatoDaData)));
    edVendedor->setText(p.cdven ? QString::number(*p.cdven) : QString());
    edObs->setText(p.obs);
    edUltCarga->setText(p.ultCarga.toString(QString::fromUtf16(formatoDaData)));
    edUsuCarga->setText(p.usucarga);
    m_alterado = false;
}

Pdv Tf_confpdv::lerCampos() const
{
    Pdv p = m_atual;
    p.nomepdv = edPdv->text();
    p.caminhodir = edDiretorio->text();
    p.Data_atualizar = lerData(edDataAtualizar, u"Data atualizar"_s);
    p.data_atualizado = lerData(edDataAtualizado, u"Data atualizado"_s);
    p.ultCarga = lerData(edUltCarga, u"Última carga"_s);
    p.obs = edObs->text();
    p.usucarga = edUsuCarga->text();
    p.cdven.reset();
    if (!edVendedor->text().trimmed().isEmpty()) {
        bool ok = false;
        p.cdven = edVendedor->text().trimmed().toInt(&ok);
        if (!ok)
            throw Error(u"Código Inválido!"_s);
    }
    return p;
}

void Tf_confpdv::btNovoClick()
{
    lbVendedor->clear();
    mostrar(Pdv{});
    edCodigo->setFocus();
}

void Tf_confpdv::edCodigoExit()
{
    const QString texto = edCodigo->text().trimmed();
    if (texto.isEmpty() || texto == QString::number(m_atual.autocod))
        return;
    bool ok = false;
    const qint64 chave = texto.toLongLong(&ok);
    try {
        const std::optional<Pdv> p = ok ? m_cadastro.Ler(chave) : std::nullopt;
        if (!p) {
            MensagemOK(u"Terminal não encontrado!"_s);
            btNovoClick();
            return;
        }
        mostrar(*p);
        edVendedorExit();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_confpdv::edVendedorExit()
{
    try {
        lbVendedor->setText(m_cadastro.NomeDoVendedor(edVendedor->text()));
    } catch (const Error &e) {
        lbVendedor->clear();
        MensagemDoErro(e);
    }
}

void Tf_confpdv::btSalvarClick()
{
    // Nothing typed since the last load or save: the pending empty row is
    // not a terminal.
    if (!m_alterado)
        return;
    if (!MensagemSimNao(u"Deseja salvar as alterações?"_s))
        return;
    try {
        m_cadastro.Salvar(lerCampos());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    btNovoClick();
}

void Tf_confpdv::btExcluirClick()
{
    if (m_atual.autocod == 0 || !MensagemSimNao(u"Confirma exclusão?"_s))
        return;
    try {
        m_cadastro.Excluir(m_atual.autocod);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    btNovoClick();
}

void Tf_confpdv::consultarPdv()
{
    const QString codigo = consultar(m_contexto,
                                     {u"nomepdv"_s, u"data_atualizar"_s, u"data_atualizado"_s, u"cdven"_s, u"ultcarga"_s,
                                      u"usucarga"_s, u"obs"_s},
                                     {u"PDV"_s, u"Dt atualizar"_s, u"Dt atualizado"_s, u"Ven"_s, u"Ult.Carga"_s,
                                      u"Usuário"_s, u"Obs"_s},
                                     u"t_pdv"_s, u"autocod"_s);
    if (codigo.isEmpty())
        return;
    edCodigo->setText(codigo);
    edCodigoExit();
}

void Tf_confpdv::consultarVendedor()
{
    const QString codigo = consultar(m_contexto, {u"cdven"_s, u"deven"_s}, {u"Código"_s, u"Vendedor"_s}, u"t_vende"_s,
                                     u"cdven"_s);
    if (codigo.isEmpty())
        return;
    edVendedor->setText(codigo);
    m_alterado = true;
    edVendedorExit();
}

} // namespace vx::devices::forms
