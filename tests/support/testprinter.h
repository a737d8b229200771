// A PostScript printer of Wine's own driver for the print tests: an A4,
// 300 dpi colour printer whose port is a scratch file, installed as the
// default printer while the fixture lives and deleted with it. Safe to run
// again after a run that died: a printer left over is replaced.
//
// The job goes out through the "winprint" processor as RAW data (with the
// "wineps" processor every EndDoc fails). Wine appends to the port file, so
// ResetOutput deletes it before each job.
#pragma once

#include <string>

class CTestPrinter {
 public:
  // portFolder is a Linux folder, made afresh for this printer and removed
  // with it (with a number behind the name when the name is taken), unless
  // makeFolder is false, for a port whose folder does not exist.
  explicit CTestPrinter(const std::string& portFolder, bool makeFolder = true);
  ~CTestPrinter();
  CTestPrinter(const CTestPrinter&) = delete;
  CTestPrinter& operator=(const CTestPrinter&) = delete;

  // Whether the prefix has a default printer, and its name.
  static bool DefaultPrinter(std::string* name);

  bool IsReady() const { return m_ready; }
  const std::string& Name() const { return m_name; }
  // The port file as the program sees it (drive Z).
  std::string OutputPath() const;
  void ResetOutput() const;
  // The job's PostScript, empty when there is none.
  std::string Output() const;
  // How many "%%Page:" comments the output holds.
  int PageCount() const;

 private:
  std::string m_name;
  std::string m_folder;  // the Linux folder made for the port, if any
  std::string m_port;    // the Linux path
  std::string m_previousDefault;
  bool m_ready = false;
};
