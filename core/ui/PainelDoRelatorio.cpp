/*
 * Lays out a report screen as three stacked parts: a top row with the filter form, a body that
 * takes the spare height, and a button bar. The constructor builds these layouts first; the other
 * methods then add rows to the form or widgets to the bar, so call order is screen order.
 */
#include "core/ui/PainelDoRelatorio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::ui {

PainelDoRelatorio::PainelDoRelatorio(QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_topo = new QHBoxLayout;
    m_cabecalho = new QVBoxLayout;
    m_filtros = new QFormLayout;
    m_cabecalho->addLayout(m_filtros);
    m_topo->addLayout(m_cabecalho);
    v->addLayout(m_topo);
    m_corpo = new QVBoxLayout;
    v->addLayout(m_corpo, 1);
    m_barra = new QHBoxLayout;
    // This stretch divides the bar: widgets inserted before it sit on the left, buttons added
    // after it on the right.
    m_barra->addStretch();
    v->addLayout(m_barra);
}

QLineEdit *PainelDoRelatorio::caixaDeData(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    // Under this mask text() of an untouched box is "//", so isEmpty() does not tell that no date
    // was typed.
    e->setInputMask(u"99/99/9999;_"_s);
    return e;
}

QGridLayout *RotulosAcima(const QList<std::pair<QString, QWidget *>> &campos, int porLinha)
{
    auto *g = new QGridLayout;
    for (int i = 0; i < campos.size(); ++i) {
        // Each line of fields takes two grid rows, label above control: with porLinha 3, field 4
        // has its label at row 2, column 1 and its control at row 3. porLinha must not be 0.
        const int linha = i / porLinha * 2, coluna = i % porLinha;
        if (!campos.at(i).first.isEmpty())
            g->addWidget(new QLabel(campos.at(i).first), linha, coluna);
        g->addWidget(campos.at(i).second, linha + 1, coluna);
    }
    return g;
}

std::pair<QLineEdit *, QLineEdit *> PainelDoRelatorio::periodo(const char *ini, const char *fin,
                                                               const QString &rotulo, const QString &entre)
{
    QLineEdit *de = caixaDeData(this, ini), *ate = caixaDeData(this, fin);
    auto *linha = new QHBoxLayout;
    linha->addWidget(de);
    linha->addWidget(new QLabel(entre, this));
    linha->addWidget(ate);
    m_filtros->addRow(rotulo, linha);
    return {de, ate};
}

QComboBox *PainelDoRelatorio::lista(const char *nome, const QString &rotulo, QComboBox *lista)
{
    // A box passed in is used as it is, which lets a subclass serve here; addRow makes it a child
    // of the panel.
    QComboBox *c = lista ? lista : new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    m_filtros->addRow(rotulo, c);
    return c;
}

QLineEdit *PainelDoRelatorio::caixa(const char *nome, const QString &rotulo)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    m_filtros->addRow(rotulo, e);
    return e;
}

void PainelDoRelatorio::aEsquerda(QWidget *w)
{
    // Inserting at the counter and then advancing it keeps the left widgets in call order.
    m_barra->insertWidget(m_aEsquerda++, w);
}

void PainelDoRelatorio::aEsquerda(const QString &rotulo)
{
    aEsquerda(new QLabel(rotulo, this));
}

QPushButton *PainelDoRelatorio::botao(const char *nome, const QString &texto, std::function<void()> acao)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Otherwise Enter in a filter box inside a dialog could press this button.
    b->setAutoDefault(false);
    m_barra->addWidget(b);
    if (acao)
        connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] { acao(); });
    return b;
}

} // namespace vx::ui
