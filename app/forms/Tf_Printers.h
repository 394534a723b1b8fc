#pragma once

#include "core/shell/RegistroDeImpressoras.h"
#include "core/util/QtForward.h"

#include <QDialog>
#include <QList>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::app::forms {

// The register of the text printers ("Impressoras Matriciais"): every row
// of t_printers in a grid that edits them in place. A changed row is
// written when the cursor leaves it (or the window closes); a new row's key
// comes back from the insert, so it can be changed again at once. A click
// on a title sorts by that column, a second click the other way.
class Tf_Printers final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_Printers(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QTableWidget *DBGrid1;
    // The navigator: first, prior, next, last, insert, delete, edit, cancel.
    QPushButton *btPrimeiro, *btAnterior, *btProximo, *btUltimo, *btInserir, *btExcluir, *btEditar, *btCancelar;

    // Writes the current row when it was changed; false (and the message
    // shown) when it could not be written.
    bool Gravar();
    void Inserir();
    void Excluir();
    void Cancelar();

protected:
    void done(int r) override;

private:
    void carregar();
    void mostrar(int linha, const shell::ImpressoraCadastrada &i);
    shell::ImpressoraCadastrada daLinha(int linha) const;
    void ordenar(int coluna);
    void irPara(int linha);

    shell::IContextoDoMenu &m_contexto;
    int m_linhaAlterada = -1;
    int m_colunaOrdenada = -1;
    bool m_decrescente = false;
    bool m_carregando = false;
};

} // namespace vx::app::forms
