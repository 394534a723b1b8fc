#pragma once

// A screen's controls as a table: each row names the screen's member it
// fills, the control's object name and what it starts with. One screen
// class then serves several forms, each its own table (the payable and the
// receivable side of a settlement or an entry). Internal to finance/forms.

#include "core/ui/TeclasDaTela.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <type_traits>
#include <variant>

namespace vx::finance::forms {

// What a box does with what is typed and shows.
enum MarcaDoControle : unsigned {
    SoLeitura = 1,   // shows only
    Virgula = 2,     // "." typed stands for ","
    Maiusculas = 4,  // typed to capitals
    Minusculas = 8,  // typed as it is, capitals or not
    CaixaDeDia = 16, // a date box
};

template <class Tela>
struct ControleDaTela
{
    using Membro = std::variant<QLineEdit *Tela::*, QComboBox *Tela::*, QLabel *Tela::*, QCheckBox *Tela::*,
                                QRadioButton *Tela::*, QPushButton *Tela::*>;
    Membro membro;
    const char *nome;
    QString texto = {}; // a button's, a mark's or a label's text
    int largura = 0;
    unsigned marcas = 0;
    QString dica = {};
};

// Creates the table's controls on `tela`, in its order (the order the focus
// goes through them), each into its member.
template <class Tela>
void CriarControles(Tela *tela, const QList<ControleDaTela<Tela>> &controles)
{
    for (const ControleDaTela<Tela> &c : controles) {
        std::visit(
            [&](auto membro) {
                using Tipo = std::remove_pointer_t<std::remove_reference_t<decltype(tela->*membro)>>;
                Tipo *w = nullptr;
                if constexpr (std::is_same_v<Tipo, QLineEdit>) {
                    w = c.marcas & CaixaDeDia ? CaixaDeData(tela, c.nome) : Caixa(tela, c.nome, c.largura);
                    if (c.marcas & SoLeitura)
                        SomenteLeitura(w);
                    if (c.marcas & (Maiusculas | Minusculas))
                        MaiusculasAoDigitar(w, c.marcas & Minusculas);
                    if (c.marcas & Virgula)
                        ui::TeclasDaTela::de(tela).decimal(w);
                } else if constexpr (std::is_same_v<Tipo, QPushButton>) {
                    w = Botao(tela, c.nome, c.texto);
                } else {
                    if constexpr (std::is_same_v<Tipo, QCheckBox> || std::is_same_v<Tipo, QRadioButton>
                                  || std::is_same_v<Tipo, QLabel>)
                        w = new Tipo(c.texto, tela);
                    else
                        w = new Tipo(tela);
                    w->setObjectName(QString::fromLatin1(c.nome));
                }
                if (!c.dica.isEmpty())
                    w->setToolTip(c.dica);
                tela->*membro = w;
            },
            c.membro);
    }
}

// The row of buttons under the grid, its controls by object name.
inline QHBoxLayout *BarraDosNomes(QWidget *tela, const QList<const char *> &aEsquerda,
                                  const QList<const char *> &aDireita)
{
    auto controles = [tela](const QList<const char *> &nomes) {
        QList<QWidget *> ws;
        for (const char *nome : nomes)
            ws << tela->findChild<QWidget *>(QString::fromLatin1(nome));
        return ws;
    };
    return BarraDeBotoes(controles(aEsquerda), controles(aDireita));
}

// A form of a screen class: its object name and caption, whether it stays
// above the other windows, its controls (in the order the focus goes
// through them), the grid they stand in and the bar of buttons under it.
template <class Tela>
struct FormaDaTela
{
    QString classe, titulo;
    bool sempreNoTopo;
    QList<ControleDaTela<Tela>> controles;
    QList<LugarNaGrade> grade;
    QList<const char *> aEsquerda, aDireita;
};

// Names the screen and creates the form's controls.
template <class Tela>
void CriarForma(Tela *tela, const FormaDaTela<Tela> &forma)
{
    tela->setObjectName(forma.classe);
    tela->setWindowTitle(forma.titulo);
    if (forma.sempreNoTopo)
        tela->setWindowFlag(Qt::WindowStaysOnTopHint);
    CriarControles(tela, forma.controles);
}

// Lays the form's controls out top to bottom: `acima` when there is one,
// the grid, the bar.
template <class Tela>
void DisporForma(Tela *tela, const FormaDaTela<Tela> &forma, QWidget *acima = nullptr)
{
    auto *v = new QVBoxLayout(tela);
    if (acima)
        v->addWidget(acima);
    v->addLayout(GradeDosLugares(tela, forma.grade));
    v->addLayout(BarraDosNomes(tela, forma.aEsquerda, forma.aDireita));
}

} // namespace vx::finance::forms
