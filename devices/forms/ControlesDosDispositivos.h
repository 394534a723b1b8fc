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

// Enter moves to the next control in every box of the screen it is
// installed on; F2 in a box that has a lookup runs it; leaving a box (by
// Enter or by the focus going elsewhere) runs its exit handler once.
class TeclasDosCampos : public QObject
{
public:
    explicit TeclasDosCampos(QWidget *tela);
    void consultaEm(QWidget *campo, std::function<void()> consulta) { m_consultas[campo] = std::move(consulta); }
    void aoSair(QWidget *campo, std::function<void()> saida) { m_saidas[campo] = std::move(saida); }
    // Enter runs the box's own handling and leaves the focus where it is.
    void ficaNoEnter(QWidget *campo) { m_ficam[campo] = {}; }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QWidget *m_tela;
    void sair(QObject *campo);
    std::map<QObject *, std::function<void()>> m_consultas, m_saidas, m_ficam;
    QObject *m_jaSaiu = nullptr;
};

// The shell's F2 lookup: the chosen row's return field, empty when nothing
// was chosen or the lookup could not run (the reason is shown).
QString consultar(shell::IContextoDoMenu &contexto, const QStringList &campos, const QStringList &titulos,
                  const QString &tabela, const QString &retorno);

QLineEdit *novoCampo(QWidget *dono, const char *nome, int tamanho = 0);
QPushButton *novoBotao(QWidget *dono, const char *nome, const QString &texto);

} // namespace vx::devices::forms
