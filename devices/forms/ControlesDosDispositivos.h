#pragma once

#include "core/util/QtForward.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::devices::forms {

// Enter moves to the next box of the screen it is installed on, past the
// buttons (which Tab stops at), through the screen's key declarations; F2
// in a box that has a lookup runs it; leaving a box (by Enter or by the
// focus going elsewhere) runs its exit handler.
class TeclasDosCampos : public QObject
{
public:
    explicit TeclasDosCampos(QWidget *tela);
    void consultaEm(QWidget *campo, std::function<void()> consulta) { m_consultas[campo] = std::move(consulta); }
    void aoSair(QWidget *campo, std::function<void()> saida);
    // Enter runs the box's own handling and leaves the focus where it is.
    void ficaNoEnter(QLineEdit *campo);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QWidget *m_tela;
    std::map<QObject *, std::function<void()>> m_consultas, m_saidas;
    // The box whose exit Enter ran before moving on: the focus leaving it
    // then runs it no second time.
    QObject *m_jaSaiu = nullptr;
};

// The shell's F2 lookup: the chosen row's return field, empty when nothing
// was chosen or the lookup could not run (the reason is shown).
QString consultar(shell::IContextoDoMenu &contexto, const QStringList &campos, const QStringList &titulos,
                  const QString &tabela, const QString &retorno);

QLineEdit *novoCampo(QWidget *dono, const char *nome, int tamanho = 0);
QPushButton *novoBotao(QWidget *dono, const char *nome, const QString &texto);

} // namespace vx::devices::forms
