#pragma once

#include "core/util/QtForward.h"
#include "core/util/VendrixForward.h"
#include "registers/service/ConsultaDoModuloOS.h"

#include <QDialog>

#include <functional>

namespace vx::registers {

// The service-order module's lookup: returns the integer code of the chosen
// row and can open the looked-up table's register ("Novo").
class Tf_consultaModuloOrdemServico final : public QDialog
{
    Q_OBJECT
public:
    Tf_consultaModuloOrdemServico(Session &session, QWidget *dono = nullptr);

    // 1 marks a lookup over products, whose "Novo" opens `registroDeProdutos`.
    int Tag = 0;
    // How "Novo" opens the product register when Tag is 1 (none: no register).
    std::function<void()> registroDeProdutos;
    // Why "Novo" opens no register: the user may not open it (empty when he may).
    QString recusaDoRegistro;

    // Keeps the register that "Novo" opens and disables its "btNovo" and
    // "btExcluir" buttons; the lookup never frees it.
    void setFormulario(QDialog *formulario);
    // Shows the lookup modally; the code of the row under the cursor when it
    // closes, 0 when nothing was found. Only the callers' known lookups run:
    // any other set of names raises vx::Error before the dialog shows.
    int setConsulta(const QStringList &campos, const QStringList &titulos, const QString &Tabela,
                    const QString &CampoRetorno, const QString &filtro);
    void btPesquisarClick();
    void btNovoClick();

    QLineEdit *edPesquisa = nullptr;
    QPushButton *btPesquisar = nullptr;
    QTableWidget *gResult = nullptr;
    QPushButton *btNovo = nullptr;
    QPushButton *btFechar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Session &m_session;
    QDialog *m_formulario = nullptr;
    ConsultaDoModulo m_consulta;
    ResultadoDoModulo m_resultado;
    bool m_pesquisou = false;
    bool m_enterNaGrade = false; // an Enter pressed in the grid, until it is released
};

// The lookup with the register of the looked-up table for "Novo": the
// screen `registro` of the screen registry, created for the call and freed
// afterwards (none when that screen is not installed, or when the user may
// not open it: "Novo" then says so); `tag` 1 marks a product lookup. The
// chosen code, 0 when none.
int ConsultarNoModulo(shell::IContextoDoMenu &c, QWidget *dono, const ConsultaDoModulo &consulta,
                      const QString &registro, int tag = 0);

} // namespace vx::registers
