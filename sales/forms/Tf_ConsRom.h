#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/RomaneiosEmitidos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Consulta de Romaneios Emitidos": the loads of a period, red while not
// written off; details, export and the loads report.
class Tf_ConsRom final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsRom(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void BitBtn2Click(); // "Ok"
    void BitBtn4Click(); // "Detalhes"
    void BitBtn1Click(); // "Imprimir"
    void BitBtn5Click(); // "Excel"

    QComboBox *cbemp;
    QLineEdit *edDe, *edAte, *edNumero;
    QTableWidget *grade;
    QPushButton *BitBtn2, *BitBtn4, *BitBtn1, *BitBtn5, *BitBtn3;
    const relatorios::ListaDeCancelados &Romaneios() const { return m_romaneios; }

private:
    shell::IContextoDoMenu &m_contexto;
    relatorios::ListaDeCancelados m_romaneios;
};

} // namespace vx::sales
