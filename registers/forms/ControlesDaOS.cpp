/*
 * Builds the widgets that the service-order screens have in common and the base classes of their
 * register dialogs. A derived dialog lays out its fields and then calls CriarBarra, or CriarBotoes
 * when its record has a list; the clicks reach it through the pure virtual handlers. A showing
 * that AberturaDaJanela accepts runs btNovoClick, so the fields must exist before the dialog is
 * shown. Widgets, layouts and filters belong to Qt parents, so nothing here is deleted by hand.
 */
#include "registers/forms/ControlesDaOS.h"

#include "core/ui/AberturaDaJanela.h"
#include "registers/forms/Controles.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

class FiltroDoF2 final : public QObject
{
public:
    // The box is the filter's parent: the filter lives as long as the box, and the `new` in
    // ConsultaNoF2 needs no delete.
    FiltroDoF2(QWidget *caixa, std::function<void()> consulta) : QObject(caixa), m_consulta(std::move(consulta))
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_F2)
            return QObject::eventFilter(objeto, evento);
        // The key is consumed once the lookup returns, so the box never handles F2 itself.
        m_consulta();
        return true;
    }

private:
    std::function<void()> m_consulta;
};

} // namespace

void ConsultaNoF2(QWidget *caixa, std::function<void()> consulta)
{
    new FiltroDoF2(caixa, std::move(consulta));
}

QTableWidget *GradeDaOS(QWidget *dono, const char *nome, const QStringList &titulos, bool editavel)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    if (!editavel)
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidgetItem *CelulaDaOS(const QString &texto, bool editavel)
{
    auto *i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

void AdicionarLinhaDeCodigo(QTableWidget *g, int codigo, const QString &descricao)
{
    // The count before the insertion is the index of the new last row: with 3 rows, r is 3.
    const int r = g->rowCount();
    g->insertRow(r);
    g->setItem(r, 0, CelulaDaOS(QString::number(codigo)));
    g->setItem(r, 1, CelulaDaOS(descricao));
}

BotoesDoCadastro BarraDoCadastro(QDialog *d, QVBoxLayout *raiz, const QString &prefixo, bool comExcluir)
{
    auto *l = new QHBoxLayout;
    raiz->addLayout(l);
    // The Latin-1 bytes of the joined name ("bt" and "Novo" give "btNovo") are a temporary that
    // lives only until BotaoDaBarra returns.
    auto botao = [&](const char *nome, const QString &texto) {
        return BotaoDaBarra(d, l, (prefixo + QString::fromLatin1(nome)).toLatin1().constData(), texto);
    };
    BotoesDoCadastro b;
    b.novo = botao("Novo", u"&Novo"_s);
    b.salvar = botao("Salvar", u"&Salvar"_s);
    // Left out, the button stays null in the result, so a caller passing false must not connect
    // it.
    if (comExcluir)
        b.excluir = botao("Excluir", u"&Excluir"_s);
    b.fechar = botao("Fechar", u"&Fechar"_s);
    QObject::connect(b.fechar, &QPushButton::clicked, d, &QDialog::reject);
    return b;
}

QLineEdit *DescricaoComF2(QDialog *d, QVBoxLayout *raiz, const char *nome, int tamanho, const char *nomeDoF2,
                          QPushButton *&f2)
{
    auto *l = new QHBoxLayout;
    raiz->addLayout(l);
    QLineEdit *e = CaixaDoCadastro(d, nome, tamanho);
    EmMaiusculas(e);
    l->addWidget(e, 1);
    // The button goes back through `f2` unconnected; the caller ties the lookup to it.
    f2 = BotaoDaBarra(d, l, nomeDoF2, u"F2"_s);
    return e;
}

CadastroDaOS::CadastroDaOS(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
}

void CadastroDaOS::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    btNovoClick();
}

void CadastroDaOS::CriarBarra(QVBoxLayout *raiz)
{
    const BotoesDoCadastro b = BarraDoCadastro(this, raiz, u"bt"_s);
    btNovo = b.novo;
    btSalvar = b.salvar;
    btExcluir = b.excluir;
    btFechar = b.fechar;
    // btFechar is not connected here because BarraDoCadastro has already tied it to reject.
    connect(btNovo, &QPushButton::clicked, this, [this] { btNovoClick(); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { btSalvarClick(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
}

void CadastroDaOSComLista::CriarBotoes(QVBoxLayout *raiz)
{
    auto *acoes = new QHBoxLayout;
    raiz->addLayout(acoes);
    btMais = BotaoDaBarra(this, acoes, "btMais", u"+"_s);
    btMenos = BotaoDaBarra(this, acoes, "btMenos", u"-"_s);
    connect(btMais, &QPushButton::clicked, this, [this] { btMaisClick(); });
    connect(btMenos, &QPushButton::clicked, this, [this] { btMenosClick(); });
    // The bar is made from here, so a derived dialog calls either this method or CriarBarra;
    // calling both would add a second bar.
    CriarBarra(raiz);
}

} // namespace vx::registers
